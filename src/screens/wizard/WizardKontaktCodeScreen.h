#pragma once

#include <QMap>
#include <QWidget>
#include <chrono>
#include <functional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace norvana {

class KontaktCodeKnopf;
class WizardKontaktCodeSteuerung;
class WizardStepShell;
class KontaktKanalKarte;

// The confirmation of the contact data by codes after step 1f (and again when
// the final submission finds them unconfirmed): one card per channel with the
// server's texts, the code field, check, resend and change. The logic is
// WizardKontaktCodeSteuerung; this shows it.
class WizardKontaktCodeScreen : public QWidget
{
    Q_OBJECT
public:
    using Aktion = std::function<void()>;

    WizardKontaktCodeScreen(Aktion onDone, Aktion onBack, bool ohneAssistentWeiter,
                            std::chrono::milliseconds abfrageIntervall, std::chrono::milliseconds weiterPause,
                            QWidget* parent = nullptr);
    ~WizardKontaktCodeScreen() override;

    bool ohneAssistentWeiter() const;
    std::chrono::milliseconds abfrageIntervall() const;
    std::chrono::milliseconds weiterPause() const;
    WizardStepShell* shell() const { return m_shell; }
    WizardKontaktCodeSteuerung& state() const { return *m_state; }

    // The channel text with its target unbroken: the target's blanks become no-break spaces.
    static QString ohneUmbruch(const QString& text);
    static QString kanalText(const QString& text, const QString& ziel);

protected:
    void changeEvent(QEvent* e) override;

private:
    void aktualisieren();
    void kartenAbgleichen();

    Aktion m_onDone;
    Aktion m_onBack;
    WizardKontaktCodeSteuerung* m_state;
    QStackedLayout* m_stapel;
    QWidget* m_laden;
    WizardStepShell* m_shell;
    KontaktCodeKnopf* m_nochmal;
    QWidget* m_fehlerNotiz;
    QLabel* m_fehlerText;
    QWidget* m_spalte;
    QVBoxLayout* m_karten;
    QList<KontaktKanalKarte*> m_kartenListe;
    bool m_fokusGesetzt = false;
};

} // namespace norvana
