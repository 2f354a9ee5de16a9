#pragma once

#include "models/WizardStatusProbe.h"

#include <QCoroTask>
#include <QObject>
#include <optional>
#include <memory>

namespace norvana {

// The public registration's client. Stand-in until the registration is built:
// the status probe finds nothing; the resume suppression is the
// preference schluessel::wizardResumeSuppressed. Tests put their own instance in.
class WizardService : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<WizardService> standard();

    // This device's unfinished registration, or none.
    virtual QCoro::Task<std::optional<WizardStatusProbe>> checkUserStatus();
    virtual bool isAutoResumeSuppressed();
    virtual QCoro::Task<> clearAutoResumeSuppression();
};

} // namespace norvana
