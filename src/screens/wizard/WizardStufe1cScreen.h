#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "screens/wizard/WizardFormSeite.h"

#include <optional>

namespace norvana {

// Step 1c: gender and marital status as choice rows.
class WizardStufe1cScreen : public WizardFormSeite
{
    Q_OBJECT
public:
    WizardStufe1cScreen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr);

    std::optional<QString> geschlecht() const { return m_geschlecht; }
    std::optional<QString> familienstand() const { return m_familienstand; }
    static const QStringList& familienstandCodes();

    QCoro::Task<> _submit() override;

private:
    Aktion m_onNext;
    std::optional<QString> m_geschlecht;
    std::optional<QString> m_familienstand;
};

} // namespace norvana
