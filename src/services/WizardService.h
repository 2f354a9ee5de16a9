#pragma once

#include "models/WizardStatusProbe.h"

#include <QCoroTask>
#include <QObject>
#include <optional>

namespace norvana {

// The public registration's client. Stand-in until the registration is built:
// the status probe finds nothing; the resume suppression is the
// preference schluessel::wizardResumeSuppressed. Tests put their own instance in.
class WizardService : public QObject
{
    Q_OBJECT
public:
    static WizardService& instance();
    // Tests: nullptr brings back the process's own one.
    static void setzeInstanz(WizardService* dienst);

    // This device's unfinished registration, or none.
    virtual QCoro::Task<std::optional<WizardStatusProbe>> checkUserStatus();
    virtual bool isAutoResumeSuppressed();
    virtual QCoro::Task<> clearAutoResumeSuppression();
};

} // namespace norvana
