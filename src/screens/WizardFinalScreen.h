#pragma once

#include "models/wizard/WizardEntwurfDaten.h"
#include "models/wizard/WizardFinalizeResult.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;

namespace norvana {

class Fortschrittsbalken;
class Icon;
class Tastflaeche;
class WizardFinalSteuerung;
class WizardSteuerung;
class WizardStufenBlatt;

// The application status page of a finished registration: the member number,
// the board's review (checked every 30 s) with the stage sheet and the
// corrections of rejected stages, the chat with the board, the way back to
// the start menu and the withdrawal. A member's back request is refused until
// the page is left or the application withdrawn.
class WizardFinalScreen : public QWidget
{
    Q_OBJECT
public:
    // Leaving for the start menu pops the page with true as the route's result.
    explicit WizardFinalScreen(WizardFinalizeResult result, QWidget* parent = nullptr);
    // onExit runs instead when the member leaves the page for the start menu.
    WizardFinalScreen(WizardFinalizeResult result, std::function<void()> onExit, QWidget* parent = nullptr);
    ~WizardFinalScreen() override;

    const WizardFinalizeResult& result() const { return m_result; }
    WizardFinalSteuerung& state() const { return *m_state; }
    // The back-to-main-menu button.
    void verlassen();

    QCoro::Task<> _leaveToMenu();
    QCoro::Task<> _confirmWithdraw();
    QCoro::Task<> _showStufenSheet();
    QCoro::Task<> _correctStufe(int stufe);
    QCoro::Task<> _pushStufe1Chain(int index, WizardEntwurfDaten data);
    // The next action of the stage-1 chain's screen with this index.
    QCoro::Task<> advance(int index, WizardEntwurfDaten data);
    // The sheet while it is open.
    WizardStufenBlatt* blatt() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    void aufbauen();
    void aktualisieren();
    void pulsieren();
    // A correction step saves through the draft.
    QWidget* korrektur(QWidget* schirm) const;

    WizardFinalizeResult m_result;
    std::function<void()> m_onExit;
    WizardFinalSteuerung* m_state;
    // The draft that the correction steps save to.
    WizardSteuerung* m_entwurf;
    QWidget* m_flaeche = nullptr;
    Tastflaeche* m_statusKarte = nullptr;
    Icon* m_kartenIcon = nullptr;
    QLabel* m_kartenZeile = nullptr;
    QWidget* m_verifizierung = nullptr;
    Tastflaeche* m_pille = nullptr;
    Icon* m_pillenIcon = nullptr;
    QLabel* m_pillenText = nullptr;
    Fortschrittsbalken* m_balken = nullptr;
    QLabel* m_schritte = nullptr;
    Tastflaeche* m_hauptmenue = nullptr;
    QLabel* m_hauptmenueText = nullptr;
    Icon* m_hauptmenueIcon = nullptr;
    Tastflaeche* m_zurueckziehen = nullptr;
    QLabel* m_zurueckziehenText = nullptr;
    QPointer<WizardStufenBlatt> m_blatt;
    bool m_pulsLaeuft = false;
};

} // namespace norvana
