#pragma once

#include "screens/wizard/WizardStufePlatzhalter.h"

#include <optional>

namespace norvana {

// Step 1b: birth date with the server's age and duplicate check. Stands in
// until its form is built: one date field ("yyyy-MM-dd").
class WizardStufe1bScreen : public WizardStufePlatzhalter
{
public:
    // Reports the age status and the duplicate action once saved (too young: without saving).
    using Bericht = std::function<void(WizardAgeStatus, std::optional<WizardDuplicateAction>)>;

    WizardStufe1bScreen(QVariantMap data, Bericht onNext, Aktion onBack, QWidget* parent = nullptr);

protected:
    QCoro::Task<> weiter() override;

private:
    Bericht m_bericht;
    TextFeld* m_datum;
};

} // namespace norvana
