#pragma once

#include "models/anfrage/Anfrageart.h"
#include "models/kontakt/KontaktCodeAusLink.h"
#include "models/chat/LiveEreignisse.h"
#include "models/aufgaben/MitgliedAufgabe.h"
#include "models/tickets/Ticket.h"
#include "widgets/dashboard/StartNavigation.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace norvana {

class CheckinStartBereich;
class MemberCalendarView;
class MitgliedProfileDialog;
class MitgliedSitzung;
class PopupKette;
class SeasonalBackground;
struct AnmeldeMitglied;
struct AustrittAntwort;
class StartAktionen;
class StartSeite;
class TicketsSeite;
class TrialWarningBanner;
class UpdatePruefung;
enum class CallStartFailure;

// The member's main window after sign-in: the navigation bar at the top, the
// deadline banner and the current page in the middle, the action bar at the
// bottom. It opens the signed-in session (MitgliedSitzung: the member,
// loaders, timers, live events, the pop-up chain's order) for its life, shows
// it and navigates; it keeps no copy of the session's data and rebuilds its
// bars and the shown page whenever the session changes.
class MitgliedDashboard : public QWidget
{
    Q_OBJECT
public:
    using Ziel = StartZiel;

    explicit MitgliedDashboard(AnmeldeMitglied mitglied, QWidget* parent = nullptr);
    MitgliedDashboard(QString name, QString mitgliedernummer, QString email, QString status, QWidget* parent = nullptr);
    // Ends the session the state started.
    ~MitgliedDashboard() override;

    QString name() const;
    QString mitgliedernummer() const;
    QString email() const;
    QString status() const;
    MitgliedSitzung& sitzung() { return *m_sitzung; }
    UpdatePruefung& updatePruefung() { return *m_updatePruefung; }
    PopupKette& popupKette();
    // The deadline banner, or null while it is not part of the window.
    TrialWarningBanner* trialBanner() const;
    StartNavigation* navigation() const { return m_navigation; }
    StartAktionen* aktionen() const { return m_aktionen; }
    // The shown page's widget: start page, appointments or tickets page.
    // The appointments page while it is chosen.
    MemberCalendarView* kalender() const;
    QWidget* aktuelleSeite() const;

    void aktualisieren();

    // ---- navigation and openers ------------------------------------------
    void _zielGewaehlt(Ziel ziel);
    void _ticketsOeffnen();
    QCoro::Task<> _showLiveChatDialog();
    void _showProfileDialog(std::optional<KontaktCodeAusLink> codeAusLink = std::nullopt, int startReiter = 0);
    // Takes a pending contact code from a link and opens the profile dialog with it.
    void _codeAusLinkZeigen();
    void _showExtrasDialog();
    // The member's name, address and phone numbers; its result is not used.
    void _showPersonalDataDialog();
    QCoro::Task<> _austrittZeigen(AustrittAntwort antwort);
    // The server ended the session: back to the sign-in with a short notice.
    void _zurAnmeldung();
    QCoro::Task<> _showTicketDetails(Ticket ticket);
    // The task list, one task's screen; the tasks are read again afterwards.
    QCoro::Task<> _aufgabenOeffnen();
    QCoro::Task<> _aufgabeOeffnen(MitgliedAufgabe aufgabe);
    // The signature list.
    void _openSignaturen();
    QCoro::Task<> _signaturenOeffnen();
    // The fee sheets (details, how to pay, the payment day); only with a fee state.
    void _beitragDetailsZeigen();
    void _beitragZahlenZeigen();
    QCoro::Task<> _beitragZahlungstagAendern();
    QWidget* findBeitragBlatt() const;
    // The member tools: signing a PDF, a PDF's pages as pictures, editing a photo.
    void _openPdfWerkzeug();
    void _openPdfBilder();
    void _openFotoBearbeiten();
    // The start page's parts that belong to other features; none when nothing shows.
    QWidget* checkinBereichBauen();
    QWidget* aufgabeKarteBauen();

    // ---- update check ------------------------------------------------------
    // After 500 ms the shell's check with its dialog, then the log push.
    void _checkForUpdates();

    // ---- calls and remote support -----------------------------------------
    // The ring screen for a ringing offer (the state's klingelschirmGezeigt).
    void _klingelschirmZeigen(const CallOfferEvent& angebot);
    // The active call screen; ersetzen: in the ring screen's place.
    void _anrufSchirmZeigen(const QString& callerName, bool ersetzen = false);
    QWidget* _buildActiveCallScreen(const QString& callerName);
    // Tells the member that the call is over or did not start.
    void _anrufWeggemeldet(std::optional<CallStartFailure> fehler = std::nullopt);
    // The consent question for a remote-support offer (the state's einwilligungGefragt).
    void einwilligungZeigen(const RemoteOfferEvent& angebot);
    QWidget* klingelschirm() const { return m_klingelschirm; }
    QWidget* anrufSchirm() const { return m_anrufSchirm; }
    QWidget* einwilligung() const { return m_einwilligung; }

    // Push signals re-run single checks or open a request's screen.
    void _webChatAusPush();
    void _alleinFrageAusPush();
    void _anreiseAusPush();
    void _datenPruefungAusPush();
    void _ergoAusPush();
    void _radAusPush();
    void _hmAusPush();
    // An ergotherapy appointment was answered: the pending count may have changed.
    void _ergoTerminBeantwortet();
    QCoro::Task<> _ergoOeffnen(bool ausPush);
    QCoro::Task<> _radOeffnen(bool ausPush);
    QCoro::Task<> _hmOeffnen(bool ausPush);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ersterFrame();
    void pushSignaleVerbinden();
    // The guarded checks run again each time the app comes back into view.
    void nachFortsetzen();
    QCoro::Task<> anfrageOeffnen(Anfrageart art);
    // The pending task link, opened.
    QCoro::Task<> aufgabeLinkAbholen();
    void aufgabenNeuLaden();
    void navigationBauen();
    void aktionenBauen();
    void startSeiteBauen();
    void ticketsSeiteBauen();
    void klingelschirmSchliessen();
    void einwilligungSchliessen();

    std::shared_ptr<MitgliedSitzung> m_sitzungBesitz;
    MitgliedSitzung* m_sitzung;
    UpdatePruefung* m_updatePruefung;
    bool m_gezeigt = false;
    bool m_updateLaeuft = false;
    QVBoxLayout* m_spalte;
    StartNavigation* m_navigation = nullptr;
    SeasonalBackground* m_saison;
    TrialWarningBanner* m_banner;
    QStackedWidget* m_seiten;
    QWidget* m_startHalter;
    StartSeite* m_start = nullptr;
    // Lives across rebuilds of the start page, which only holds it.
    QPointer<CheckinStartBereich> m_checkin;
    QWidget* m_termineSeite;
    QPointer<MemberCalendarView> m_kalender;
    QWidget* m_ticketHalter;
    TicketsSeite* m_tickets = nullptr;
    StartAktionen* m_aktionen = nullptr;
    QByteArray m_navigationAbdruck;
    QByteArray m_startAbdruck;
    QByteArray m_ticketAbdruck;
    QByteArray m_aktionenAbdruck;
    QPointer<QWidget> m_klingelschirm;
    QPointer<QWidget> m_anrufSchirm;
    QPointer<QWidget> m_einwilligung;
    QPointer<MitgliedProfileDialog> m_profilDialog;
};

} // namespace norvana
