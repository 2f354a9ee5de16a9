#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "screens/wizard/WizardFormSeite.h"

#include <optional>

class QLabel;

namespace norvana {

class WizardAuswahlFeld;

// Step 4: how and on which day of the month the fee is paid.
class WizardStufe4Screen : public WizardFormSeite
{
    Q_OBJECT
public:
    WizardStufe4Screen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr);

    // The stored day when it is a whole number (or its text) from 1 to 28.
    static bool _isMethodAvailable(const QString& methode);

    std::optional<QString> methode() const { return m_methode; }
    std::optional<int> tag() const { return m_tag; }

    QCoro::Task<> _submit() override;

private:
    void tagZeigen();

    Aktion m_onNext;
    std::optional<QString> m_methode;
    std::optional<int> m_tag;
    WizardAuswahlFeld* m_tagFeld;
    QLabel* m_erinnerung;
};

} // namespace norvana
