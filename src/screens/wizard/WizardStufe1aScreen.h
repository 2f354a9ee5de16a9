#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "screens/wizard/WizardFormSeite.h"

namespace norvana {

// Step 1a: first names, surname and birth name as in the identity document.
class WizardStufe1aScreen : public WizardFormSeite
{
    Q_OBJECT
public:
    WizardStufe1aScreen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr);

    QCoro::Task<> _submit() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Aktion m_onNext;
    TextFeld* m_vorname;
    TextFeld* m_vorname2;
    TextFeld* m_vorname3;
    TextFeld* m_nachname;
    TextFeld* m_geburtsname;
    bool m_fokusGesetzt = false;
};

} // namespace norvana
