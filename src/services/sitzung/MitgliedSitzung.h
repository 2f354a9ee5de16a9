#pragma once

#include "models/AnmeldeMitglied.h"
#include "models/aufgaben/AufgabenListe.h"
#include "models/account/BeitragStand.h"
#include "models/chat/LiveEreignisse.h"
#include "models/tickets/Ticket.h"
#include "services/verifizierung/VerifizierungFortschritt.h"
#include "models/termine/WetterAntwort.h"
#include "services/sitzung/PopupKette.h"
#include "services/tickets/AnliegenBereiche.h"
#include "utils/Json.h"
#include "utils/MitgliedQuelle.h"

#include <QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

class ApiService;
class ChatService;
class HeartbeatService;
class LoggerService;
class NotificationService;
class NtfyService;
class TerminService;
class TicketNotificationService;
class TicketService;
class Zeitgeber;
struct Termin;
enum class AppLebenszustand;
enum class CallStartFailure;

// How far one loader's data has come.
enum class Ladezustand { laedt, geladen, fehlgeschlagen };

// The signed-in member's session and the application's main loop: it holds
// the member record and the background conversation, starts the session
// services, loads what the dashboard's pages show, runs the periodic timers,
// follows the application's lifecycle, hands live events on as signals, keeps
// the pop-up chain in order and stops the session services again when it
// ends. The window reads its fields and rebuilds on geaendert(). Log tag "DASH".
//
// One per sign-in; while it runs it is the registry's instance:
//   auto sitzung = MitgliedSitzung::anmelden(mitglied);   // Dienste::vorhanden<MitgliedSitzung>()
class MitgliedSitzung : public QObject
{
    Q_OBJECT
public:
    // Fixed periods: none of them stretches with the energy policy.
    static constexpr qint64 wetterMs = 900000;
    static constexpr qint64 terminCountMs = 60000;
    static constexpr qint64 paymentReminderMs = 3600000;
    static constexpr qint64 updateCheckMs = 21600000;
    static constexpr qint64 deviceDataMs = 300000;
    static constexpr qint64 ticketPollMs = 30000;
    static constexpr qint64 callDurationMs = 1000;
    // How old the weather and the fee may be before a resume reloads them.
    static constexpr qint64 wetterAlterS = 900;
    static constexpr qint64 beitragAlterS = 300;

    enum class Takt { wetter, terminCount, paymentReminder, updateCheck, deviceData, ticketPoll, callDuration };
    // The loaders whose state the pages show.
    enum class Lader { aufgaben, beitragStatus, accountStatus, offeneSignaturen, verifizierung, wetter, beitrag,
                       tickets, terminCount };

    explicit MitgliedSitzung(AnmeldeMitglied mitglied, QObject* parent = nullptr);
    MitgliedSitzung(QString name, QString mitgliedernummer, QString email, QString status, QObject* parent = nullptr);
    // A new session for the member, registered in Dienste until it ends (abmelden or destruction).
    static std::shared_ptr<MitgliedSitzung> anmelden(AnmeldeMitglied mitglied);
    // Ends the session (its timers, streams and live channel) and drops it from the
    // registry when it is the registered one.
    void abmelden();
    // Stops what initState started, unless dispose() already did.
    ~MitgliedSitzung() override;

    // Start, texts, lifecycle, stop.
    void initState();
    void didChangeDependencies();
    void didChangeAppLifecycleState(AppLebenszustand zustand);
    void dispose();

    bool mounted() const { return m_mounted; }
    // Loaders and session starts still under way.
    int laufendeArbeiten() const { return m_laufend; }
    // The application is in the foreground ("resumed").
    bool _imBlick() const;
    // A ringing call shows at once: the window is up, perhaps without the
    // focus, minimised or in the tray, and comes forward for it.
    bool klingelschirmSofort() const;

    // Loaders: each catches its own failures, except _loadAufgaben.
    QCoro::Task<> _loadAufgaben();
    QCoro::Task<> _loadBeitragStatus();
    QCoro::Task<> _loadAccountStatus();
    QCoro::Task<> _loadOffeneSignaturen();
    QCoro::Task<> _loadVerifizierungsStand();
    // Reads the member's name and e-mail again (after the member changed them).
    QCoro::Task<> _mitgliedNeuLaden();
    QCoro::Task<> _loadWetter();
    QCoro::Task<> _loadBeitrag();
    QCoro::Task<> _loadTickets();
    QCoro::Task<> _loadPendingTerminCount();
    void _checkTerminReminders(const QList<Termin>& termine);
    void _checkPaymentReminder();
    // At start and every 21600 s: asks the window for its update check.
    void _checkForUpdates();

    void _startDeviceDataTimer();
    void _stopDeviceDataTimer();

    // The live channel at sign-in: connect, then join the member's background
    // support conversation (only after a successful connect).
    QCoro::Task<> _connectWebSocket();
    QCoro::Task<> _joinBackgroundConversation();

    // Live events: the chat and ticket badges, call offers and remote-support offers.
    void _setupMessageListener();
    void _handleIncomingCall(const CallOfferEvent& angebot);
    void _klingelschirmZeigen(const CallOfferEvent& angebot);
    // Takes the call; on success starts the duration count and asks for the
    // call screen (anrufAngenommen), else hands the reason to fehlgeschlagen.
    QCoro::Task<> _acceptCall(CallOfferEvent angebot, std::function<void(CallStartFailure)> fehlgeschlagen);
    // "good", "poor" or "disconnected" for an ICE connection state.
    static QString _mapIceQuality(const std::optional<QString>& iceZustand);
    void _handleRemoteOffer(const RemoteOfferEvent& angebot);
    // The ring screen closed (accepted, rejected, timed out or the caller hung up).
    void klingelschirmSchliessen();
    // The member answered the consent question: allowed starts the session,
    // anything else declines the offer.
    void einwilligungBeantwortet(bool erlaubt = false);

    // The tickets page was opened: clears its badge, loads the tickets and polls them every 30 s.
    void ticketsSeiteOeffnen();
    // The chat window was opened: clears the chat badge; while it is open,
    // messages of its conversation are not counted.
    void chatGeoeffnet();
    // The chat window closed: the background conversation is joined again.
    void chatGeschlossen();
    bool chatFensterOffen() const { return m_chatOffen; }
    void seiteWaehlen(int seite);
    // The member picked a ticket area: it stays chosen across reloads.
    void bereichWaehlen(AnliegenBereich bereich);
    bool bereichGewaehlt() const { return m_bereichGewaehlt; }

    // The state's timer of that kind, null when none runs.
    const Zeitgeber* takt(Takt t) const;
    // Where a loader's data stands: loading until its first reply, then
    // loaded or failed by its last reply.
    Ladezustand ladezustand(Lader l) const;

    // ---- pop-up chain -----------------------------------------------------
    // What the pop-up guard reads now.
    PopupKette::Lage popupLage() const;
    PopupKette& popupKette() { return *m_kette; }
    // The chain after the first frame, once; the view gives the questions in
    // their order (PopupKette::dashboardReihenfolge).
    QCoro::Task<> popupKetteAblaufen(QList<PopupKette::Schritt> schritte);

    // ---- what the pages read ---------------------------------------------
    const AnmeldeMitglied& mitglied() const { return m_mitglied; }
    const QString& name() const { return m_mitglied.name; }
    const QString& mitgliedernummer() const { return m_mitglied.nummer; }
    // For the session services: the number while this session exists, then none.
    MitgliedQuelle mitgliedQuelle() const;
    const QString& email() const { return m_mitglied.email; }
    const QString& status() const { return m_mitglied.status; }
    bool istNeu() const { return m_mitglied.status == QLatin1String("neu"); }
    const QString& currentEmail() const { return m_currentEmail; }
    // After the member changed the address in the profile.
    void setCurrentEmail(const QString& email) { m_currentEmail = email; }
    int selectedPage() const { return m_selectedPage; }

    const AufgabenListe& aufgaben() const { return m_aufgaben; }
    // The last task load failed; the list shown is the one before it.
    bool aufgabenFehler() const { return m_aufgabenFehler; }
    bool aufgabenGeladen() const { return m_aufgabenGeladen; }
    int offeneSignaturen() const { return m_offeneSignaturen; }
    bool beitragBezahlt() const { return m_beitragBezahlt; }
    int beitragJahr() const { return m_beitragJahr; }
    bool beitragStatusLaedt() const { return m_beitragStatusLaedt; }
    std::optional<int> zahlungstag() const { return m_zahlungstag; }
    const std::optional<QString>& zahlungsmethodeText() const { return m_zahlungsmethodeText; }
    bool zahlungsErinnerungGezeigt() const { return m_zahlungsErinnerungGezeigt; }
    int daysRemaining() const { return m_daysRemaining; }
    const std::optional<QDateTime>& trialEndsAt() const { return m_trialEndsAt; }
    const std::optional<VerifizierungFortschritt>& verifizierung() const { return m_verifizierung; }
    const std::optional<WetterAntwort>& wetter() const { return m_wetter; }
    const std::optional<QDateTime>& wetterGeladenAm() const { return m_wetterGeladenAm; }
    const std::optional<BeitragStand>& beitrag() const { return m_beitrag; }
    // Sends the payment day; a saved reply brings the new fee state.
    enum class Zahlungstag { gespeichert, ueberChat, fehler };
    QCoro::Task<Zahlungstag> zahlungstagSetzen(int tag);
    const std::optional<QDateTime>& beitragGeladenAm() const { return m_beitragGeladenAm; }
    int pendingTerminCount() const { return m_pendingTerminCount; }
    const std::optional<QString>& morgenErinnertAm() const { return m_morgenErinnertAm; }
    const std::optional<QString>& heuteErinnertAm() const { return m_heuteErinnertAm; }
    int unreadChatCount() const { return m_unreadChatCount; }
    int unreadTicketCount() const { return m_unreadTicketCount; }
    const QList<Ticket>& tickets() const { return m_tickets; }
    bool ticketsLoading() const { return m_ticketsLoading; }
    // The last ticket load failed; the list shown is the one before it.
    bool ticketsFehler() const { return m_ticketsFehler; }
    AnliegenBereich ticketBereich() const { return m_ticketBereich; }
    // The member's background support conversation (joined at the start and after the chat window).
    const std::optional<qint64>& conversationId() const { return m_conversationId; }
    // The conversation the open chat window got from its chat start; none while no window has one.
    const std::optional<qint64>& chatGespraech() const { return m_chatGespraech; }
    void chatGespraechSetzen(std::optional<qint64> gespraech) { m_chatGespraech = gespraech; }
    const std::optional<CallOfferEvent>& geparktesAnrufAngebot() const { return m_geparktesAnrufAngebot; }
    bool klingelschirmOffen() const { return m_klingelschirmOffen; }
    // Whole seconds since the accepted call began.
    int callDuration() const { return m_callDuration; }
    // The remote-support conversation that waits for consent or runs, if any.
    std::optional<qint64> fernwartungGespraech() const;

signals:
    // A field changed: the window rebuilds.
    void geaendert();
    // An incoming call rings: the window shows the ring screen for the offer.
    void klingelschirmGezeigt(const norvana::CallOfferEvent& angebot);
    void klingelschirmGeschlossen();
    // A remote-support offer waits for the member's consent: the window asks.
    void einwilligungGefragt(const norvana::RemoteOfferEvent& angebot);
    void einwilligungGeschlossen();
    // The call was taken: the window shows the call screen in the ring screen's place.
    void anrufAngenommen(const QString& callerName);
    // The caller gave up while the ring screen showed.
    void anruferHatAufgelegt();
    // A second of the running call passed (no full rebuild for it).
    void anrufDauerGeaendert(int sekunden);
    // The 21600 s period (and the start) asks for the dashboard's update check.
    void updatePruefungFaellig();
    // The tokens are gone (this device signed out, or the refresh refused):
    // the session has ended and the window goes back to the sign-in.
    void tokensGeloescht();

public:
    // Runs a loader without waiting; an error that escapes goes to the error guard.
    void losschicken(QCoro::Task<> task);

private:
    void _beenden(bool sofort);
    // The session's call, remote support and their notices end while the
    // live channel still stands, so that the staff are told.
    void _liveBeenden();
    std::unique_ptr<Zeitgeber> neuerTakt(qint64 ms, void (MitgliedSitzung::*wenn)());
    void sessionStarten();
    QCoro::Task<> versionUndUpload();
    void terminCountTimerStarten();
    void beiWetterTakt();
    void beiTerminTakt();
    void beiTicketTakt();
    void beiDeviceDataTakt();
    void aktualisiert() { emit geaendert(); }
    void geparktesAngebotZeigen();
    void laden(Lader l, Ladezustand z);
    // Is this chat message one the badge counts?
    bool zaehlt(const ChatMessage& nachricht) const;

    AnmeldeMitglied m_mitglied;

    ApiService* m_apiService;
    ChatService* m_chatService;
    TicketService* m_ticketService;
    TerminService* m_terminService;
    TicketNotificationService* m_ticketNotificationService;
    NtfyService* m_ntfyService;
    HeartbeatService* m_heartbeatService = nullptr;
    LoggerService* m_log;
    NotificationService* m_meldungen;

    bool m_gestartet = false;
    int m_laufend = 0;
    bool m_mounted = true;
    bool m_texteGesetzt = false;
    bool m_chatOffen = false;
    QMap<Lader, Ladezustand> m_ladezustand;
    PopupKette* m_kette;

    QString m_currentEmail;
    int m_selectedPage = 0;
    AufgabenListe m_aufgaben;
    bool m_aufgabenFehler = false;
    bool m_aufgabenGeladen = false;
    int m_offeneSignaturen = 0;
    bool m_beitragBezahlt = false;
    int m_beitragJahr;
    bool m_beitragStatusLaedt = true;
    std::optional<int> m_zahlungstag;
    std::optional<QString> m_zahlungsmethodeText;
    bool m_zahlungsErinnerungGezeigt = false;
    int m_daysRemaining = 30;
    std::optional<QDateTime> m_trialEndsAt;
    std::optional<VerifizierungFortschritt> m_verifizierung;
    std::optional<WetterAntwort> m_wetter;
    std::optional<QDateTime> m_wetterGeladenAm;
    std::optional<BeitragStand> m_beitrag;
    std::optional<QDateTime> m_beitragGeladenAm;
    // False until the first count came: the first load after sign-in tells of nothing new.
    bool m_terminCountBekannt = false;
    int m_pendingTerminCount = 0;
    std::optional<QString> m_morgenErinnertAm;
    std::optional<QString> m_heuteErinnertAm;
    int m_unreadChatCount = 0;
    int m_unreadTicketCount = 0;
    QList<Ticket> m_tickets;
    bool m_ticketsLoading = true;
    bool m_ticketsFehler = false;
    bool m_ticketsAngefordert = false;
    AnliegenBereich m_ticketBereich = AnliegenBereich::inBearbeitung;
    bool m_bereichGewaehlt = false;
    std::optional<qint64> m_conversationId;
    std::optional<qint64> m_chatGespraech;
    std::optional<CallOfferEvent> m_geparktesAnrufAngebot;
    bool m_klingelschirmOffen = false;
    std::optional<qint64> m_klingelGespraech;
    int m_callDuration = 0;
    // The remote-support offer that waits for the member's consent; the
    // remote agent holds its candidates meanwhile.
    std::optional<RemoteOfferEvent> m_fernwartungAngebot;

    std::unique_ptr<Zeitgeber> m_wetterTimer;
    std::unique_ptr<Zeitgeber> m_terminCountTimer;
    std::unique_ptr<Zeitgeber> m_paymentReminderTimer;
    std::unique_ptr<Zeitgeber> m_updateCheckTimer;
    std::unique_ptr<Zeitgeber> m_deviceDataTimer;
    std::unique_ptr<Zeitgeber> m_ticketPollTimer;
    std::unique_ptr<Zeitgeber> m_callDurationTimer;
};

} // namespace norvana
