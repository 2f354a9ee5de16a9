#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "screens/wizard/WizardFormSeite.h"

namespace norvana {

// Step 1e: the postal address in five fields, checked when the person goes on.
class WizardStufe1eScreen : public WizardFormSeite
{
    Q_OBJECT
public:
    WizardStufe1eScreen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr);

    QCoro::Task<> _submit() override;

private:
    TextFeld* feld(const QString& key, const QString& label, const QString& hilfe, int max, const QString& wert);

    Aktion m_onNext;
    TextFeld* m_strasse;
    TextFeld* m_hausnummer;
    TextFeld* m_plz;
    TextFeld* m_ort;
    TextFeld* m_land;
};

} // namespace norvana
