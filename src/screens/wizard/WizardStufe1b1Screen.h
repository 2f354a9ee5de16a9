#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "screens/wizard/WizardFormSeite.h"

#include <optional>

namespace norvana {

// Step 1b1, for applicants of 16 or 17: the parent or guardian whom a
// chairperson calls, and how they are related.
class WizardStufe1b1Screen : public WizardFormSeite
{
    Q_OBJECT
public:
    WizardStufe1b1Screen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr);

    std::optional<QString> relation() const { return m_relation; }
    QCoro::Task<> _submit() override;

private:
    Aktion m_onNext;
    TextFeld* m_vorname;
    TextFeld* m_nachname;
    TextFeld* m_telefon;
    std::optional<QString> m_relation;
};

} // namespace norvana
