#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "screens/wizard/WizardFormSeite.h"

#include <QDate>
#include <optional>

namespace norvana {

// Step 1b: birth date and place of birth. The server's age check runs before
// anything is saved; under 16 nothing is saved.
class WizardStufe1bScreen : public WizardFormSeite
{
    Q_OBJECT
public:
    // Reports the age status and the duplicate action once saved (too young: without saving).
    using Bericht = std::function<void(WizardAgeStatus, std::optional<WizardDuplicateAction>)>;

    WizardStufe1bScreen(const WizardEntwurfDaten& data, Bericht onNext, Aktion onBack, QWidget* parent = nullptr);

    std::optional<QDate> geburtsdatum() const { return m_geburtsdatum; }
    // Where the picker opens without a chosen date: today's day 25 years back
    // (1 March when that year has no 29 February).
    static QDate _vorgabeTag(QDate heute);

    QCoro::Task<> _submit() override;
    QCoro::Task<> _datumWaehlen();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void datumZeigen();

    Bericht m_bericht;
    std::optional<QDate> m_geburtsdatum;
    TextFeld* m_datum;
    TextFeld* m_ort;
};

} // namespace norvana
