#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "screens/wizard/WizardFormSeite.h"

class QLabel;

namespace norvana {

class Icon;
class Tastflaeche;

// Steps 6 to 8: the statute, the privacy notice and the withdrawal
// instruction. The document opens in the browser; only then (or when it was
// accepted before, or its address went to the clipboard because no browser
// opened) can the applicant confirm having read it.
class WizardDocumentAcceptScreen : public WizardFormSeite
{
    Q_OBJECT
public:
    WizardDocumentAcceptScreen(int stufe, WizardStep step, const QString& dataKey, const QString& title,
                               const QString& address, bool accepted, const WizardEntwurfDaten& data, Aktion onNext,
                               Aktion onBack, QWidget* parent = nullptr);

    const QString& dataKey() const { return m_dataKey; }
    const QString& address() const { return m_address; }
    bool accepted() const { return m_accepted; }
    bool opened() const { return m_opened; }
    bool scrolledToEnd() const { return m_scrolledToEnd; }
    // The confirmation row can be tapped.
    bool bestaetigbar() const { return m_opened || m_scrolledToEnd || m_kopiert; }

    // "2025-09-14T10:03:27.512": local, no zone.
    static QString ortszeitText(const QDateTime& zeit);

    QCoro::Task<> _submit() override;
    void _openExternal();

private:
    void aktualisieren();

    WizardStep m_step;
    QString m_dataKey;
    QString m_address;
    Aktion m_onNext;
    bool m_accepted;
    bool m_opened = false;
    bool m_scrolledToEnd = false;
    bool m_kopiert = false;
    Icon* m_statusIcon;
    QLabel* m_statusText;
    Tastflaeche* m_bestaetigen;
    Icon* m_haken;
    QLabel* m_bestaetigenText;
};

} // namespace norvana
