#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "screens/wizard/WizardFormSeite.h"

class QLabel;

namespace norvana {

class WizardWahlZeile;

// Step 1f: mobile and landline number and the e-mail address, either the
// person's own or the member mailbox the association derives from the member
// number.
class WizardStufe1fScreen : public WizardFormSeite
{
    Q_OBJECT
public:
    WizardStufe1fScreen(const WizardEntwurfDaten& data, Aktion onNext, Aktion onBack, QWidget* parent = nullptr);

    QCoro::Task<> _submit() override;

    // An address at the association's own mail domain, in any letter case.
    static bool istVereinsAdresse(const QString& adresse);
    // The member mailbox of the member number the draft reported, or none.
    static std::optional<QString> _derivedEmail();
    std::optional<bool> eigeneMail() const { return m_eigeneMail; }

private:
    TextFeld* telefonFeld(const QString& key, const QString& label, const QString& hilfe, const QString& icon,
                          const QString& wert);
    void antwortZeigen();

    Aktion m_onNext;
    TextFeld* m_telefon;
    TextFeld* m_festnetz;
    TextFeld* m_mail;
    QList<WizardWahlZeile*> m_antworten;
    QLabel* m_frageFehler;
    QWidget* m_postfach;
    QLabel* m_postfachAdresse;
    std::optional<bool> m_eigeneMail;
};

} // namespace norvana
