#include "services/sitzung/MitgliedSitzung.h"

#include "basis/LoggerService.h"
#include "l10n/AppLocalizations.h"
#include "models/chat/ChatAntworten.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiService.h"
#include "services/calls/AnrufSystemkarte.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/network/SecurityEventReporter.h"
#include "services/notifications/NtfyService.h"
#include "services/notifications/TicketNotificationService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/FensterManager.h"
#include "services/platform/PaketInfo.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/sitzung/Vordergrund.h"
#include "services/telemetry/BatteryUsageService.h"
#include "services/telemetry/DiagnosticService.h"
#include "services/telemetry/HeartbeatService.h"
#include "services/telemetry/LaufenLassen.h"
#include "services/termine/TerminService.h"
#include "services/tickets/TicketService.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace norvana {

namespace {
const QString tag = QStringLiteral("DASH");
}

MitgliedSitzung::MitgliedSitzung(AnmeldeMitglied mitglied, QObject* parent)
    : QObject(parent), m_mitglied(std::move(mitglied)), m_apiService(&Dienste::hole<ApiService>()),
      m_chatService(&Dienste::hole<ChatService>()),
      m_ticketService(&Dienste::hole<TicketService>()), m_terminService(&Dienste::hole<TerminService>()),
      m_ticketNotificationService(&Dienste::hole<TicketNotificationService>()),
      m_ntfyService(&Dienste::hole<NtfyService>()), m_log(&Dienste::hole<LoggerService>()),
      m_meldungen(&Dienste::hole<NotificationService>()), m_beitragJahr(Uhr::jetzt().date().year())
{
    m_kette = new PopupKette([this] { return popupLage(); }, this);
    // Refused tokens end the session like a sign-out does.
    connect(m_apiService, &ApiKern::tokensGeloescht, this, [this] {
        if (!m_mounted)
            return;
        _beenden(true);
        emit tokensGeloescht();
    });
    // Whoever closes the channel for good (a refusal seen by the channel
    // itself, the farewell page): the call and remote support end first.
    connect(m_chatService, &ChatService::endetGleich, this, [this] {
        if (m_mounted)
            _liveBeenden();
    });
}

MitgliedSitzung::MitgliedSitzung(QString name, QString mitgliedernummer, QString email, QString status,
                                 QObject* parent)
    : MitgliedSitzung(AnmeldeMitglied{std::move(name), std::move(mitgliedernummer), std::move(email), std::move(status)},
                      parent)
{
}

std::shared_ptr<MitgliedSitzung> MitgliedSitzung::anmelden(AnmeldeMitglied mitglied)
{
    auto sitzung = std::make_shared<MitgliedSitzung>(std::move(mitglied));
    Dienste::setze<MitgliedSitzung>(sitzung);
    return sitzung;
}

void MitgliedSitzung::abmelden()
{
    _beenden(false);
    if (Dienste::vorhanden<MitgliedSitzung>() == this)
        Dienste::setze<MitgliedSitzung>(nullptr);
}

MitgliedSitzung::~MitgliedSitzung()
{
    dispose();
}

bool MitgliedSitzung::_imBlick() const
{
    return Dienste::hole<AppLebenszyklus>().zustand() == AppLebenszustand::resumed;
}

bool MitgliedSitzung::klingelschirmSofort() const
{
    // Only a suspended or ended application keeps the offer for later.
    const AppLebenszustand z = Dienste::hole<AppLebenszyklus>().zustand();
    return z == AppLebenszustand::resumed || z == AppLebenszustand::inactive || z == AppLebenszustand::hidden;
}

PopupKette::Lage MitgliedSitzung::popupLage() const
{
    PopupKette::Lage lage;
    lage.mounted = m_mounted;
    if (auto* leben = Dienste::vorhanden<AppLebenszyklus>())
        lage.lebenszustand = leben->zustand();
    if (auto* anruf = Dienste::vorhanden<VoiceCallService>())
        lage.anruf = anruf->callState();
    lage.klingelschirmOffen = m_klingelschirmOffen;
    return lage;
}

QCoro::Task<> MitgliedSitzung::popupKetteAblaufen(QList<PopupKette::Schritt> schritte)
{
    if (!m_mounted)
        co_return;
    auto lauf = m_kette->ablaufen(std::move(schritte));
    co_await lauf;
}

Ladezustand MitgliedSitzung::ladezustand(Lader l) const
{
    return m_ladezustand.value(l, Ladezustand::laedt);
}

void MitgliedSitzung::laden(Lader l, Ladezustand z)
{
    m_ladezustand[l] = z;
}

void MitgliedSitzung::losschicken(QCoro::Task<> task)
{
    laufenLassen(std::move(task), this, &m_laufend);
}

std::unique_ptr<Zeitgeber> MitgliedSitzung::neuerTakt(qint64 ms, void (MitgliedSitzung::*wenn)())
{
    auto timer = std::make_unique<Zeitgeber>();
    timer->setIntervall(ms);
    connect(timer.get(), &Zeitgeber::timeout, this, wenn);
    timer->start();
    return timer;
}

void MitgliedSitzung::initState()
{
    if (m_gestartet || !m_mounted)
        return;
    m_gestartet = true;

    connect(&Dienste::hole<AppLebenszyklus>(), &AppLebenszyklus::zustandGeaendert, this,
            &MitgliedSitzung::didChangeAppLifecycleState);

    losschicken(_loadAufgaben());
    m_log->info(tag, QStringLiteral("Dashboard: Loaded for ") + m_mitglied.nummer);
    m_currentEmail = m_mitglied.email;

    losschicken(_loadBeitragStatus());
    losschicken(_loadAccountStatus());
    losschicken(_loadOffeneSignaturen());
    losschicken(_loadVerifizierungsStand());
    losschicken(_loadWetter());
    losschicken(_loadBeitrag());
    m_wetterTimer = neuerTakt(wetterMs, &MitgliedSitzung::beiWetterTakt);
    _checkForUpdates();
    losschicken(_connectWebSocket());

    Dienste::hole<DiagnosticService>().setUser(QStringLiteral("mitglied"));
    sessionStarten();

    losschicken(versionUndUpload());
    losschicken(Dienste::hole<DeviceKeyService>().updateExtendedData());
    _startDeviceDataTimer();

    losschicken(_loadPendingTerminCount());
    m_terminCountTimer = neuerTakt(terminCountMs, &MitgliedSitzung::beiTerminTakt);
    m_paymentReminderTimer = neuerTakt(paymentReminderMs, &MitgliedSitzung::_checkPaymentReminder);
    m_updateCheckTimer = neuerTakt(updateCheckMs, &MitgliedSitzung::_checkForUpdates);

    _setupMessageListener();

    didChangeDependencies();
}

QCoro::Task<> MitgliedSitzung::_connectWebSocket()
{
    QPointer<MitgliedSitzung> self(this);
    // The logger can go before a reply that outlives the session.
    QPointer<LoggerService> log(m_log);
    auto verbinden = m_chatService->connect(m_mitglied.nummer);
    const bool verbunden = co_await verbinden;
    if (log)
        log->info(tag, QStringLiteral("WebSocket connected at login: ")
                           + (verbunden ? QStringLiteral("true") : QStringLiteral("false")));
    if (!verbunden || !self || !m_mounted)
        co_return;
    auto beitreten = _joinBackgroundConversation();
    co_await beitreten;
}

QCoro::Task<> MitgliedSitzung::_joinBackgroundConversation()
{
    QPointer<MitgliedSitzung> self(this);
    QPointer<LoggerService> log(m_log);
    try {
        auto starten = m_apiService->chat().startChat(m_mitglied.nummer);
        const ApiErgebnis<ChatStartAntwort> antwort = co_await starten;
        if (!self || !m_mounted || !antwort || !antwort->kopf.erfolg)
            co_return;
        m_conversationId = antwort->conversationId;
        aktualisiert();
        if (!m_conversationId)
            co_return;
        m_chatService->joinConversation(*m_conversationId);
        if (log)
            log->info(tag, QStringLiteral("Background joined conversation %1").arg(*m_conversationId));
    } catch (...) {
        if (log)
            log->error(tag, QStringLiteral("Failed to join background conversation: ")
                                + LoggerService::fehlerFuerLog(std::current_exception()));
    }
}

MitgliedQuelle MitgliedSitzung::mitgliedQuelle() const
{
    return [sitzung = QPointer<const MitgliedSitzung>(this)]() -> std::optional<QString> {
        if (!sitzung)
            return std::nullopt;
        return sitzung->mitgliedernummer();
    };
}

void MitgliedSitzung::sessionStarten()
{
    if (!m_heartbeatService)
        m_heartbeatService = &Dienste::hole<HeartbeatService>();
    m_heartbeatService->start(mitgliedQuelle());
    losschicken(m_ticketNotificationService->start(mitgliedQuelle()));
    m_ntfyService->start(mitgliedQuelle());
}

QCoro::Task<> MitgliedSitzung::versionUndUpload()
{
    QPointer<MitgliedSitzung> self(this);
    auto lesen = Plattform::hole<PaketInfo>().version();
    // Without a version neither upload nor reporter starts; the error guard hears why.
    const QString version = co_await lesen;
    if (!self || !self->m_mounted)
        co_return;
    m_log->startUpload(m_mitglied.nummer, version);
    const QString geraet = m_log->deviceId().value_or(QStringLiteral("unknown"));
    auto melden = Dienste::hole<SecurityEventReporter>().start(version, geraet, std::nullopt, std::nullopt,
                                                                 m_mitglied.nummer);
    co_await melden;
}

void MitgliedSitzung::didChangeDependencies()
{
    const AppLocalizations* texte = AppLocalizations::of(this);
    if (texte)
        Dienste::hole<AnrufSystemkarte>().texte(texte->anrufLaeuft(), texte->hangUp(), texte->videoanrufLaeuft(),
                                               texte->anruffensterBildWechseln());
    if (m_texteGesetzt)
        return;
    // Once per dashboard, also when the catalogue is still missing.
    m_texteGesetzt = true;
    if (!texte)
        return;
    m_meldungen->updateTexts(texte->notifCallingYou(), texte->notifConnected(), QString(), QString(), QString(),
                             QString(), texte->notifIncomingCall(), texte->newLoginDetected(),
                             texte->notifNewMessageFrom(), QString(), QString(), texte->notifUrgentPrefix(),
                             QString());
    Einstellungen& e = Plattform::hole<Einstellungen>();
    schluessel::l10nNotifNewMessageFrom.schreiben(e, texte->notifNewMessageFrom());
    schluessel::l10nNotifUrgentPrefix.schreiben(e, texte->notifUrgentPrefix());
    schluessel::l10nNotifIncomingCall.schreiben(e, texte->notifIncomingCall());
    schluessel::l10nNotifCallingYou.schreiben(e, texte->notifCallingYou());
    schluessel::l10nNotifConnected.schreiben(e, texte->notifConnected());
    schluessel::l10nNotifReconnecting.schreiben(e, texte->errorConnecting());
    schluessel::l10nNotifWaitingLogin.schreiben(e, texte->welcomeLoading());
    schluessel::l10nUnknown.schreiben(e, texte->unknown());
    schluessel::l10nAcceptCall.schreiben(e, texte->acceptCall());
    schluessel::l10nRejectCall.schreiben(e, texte->rejectCall());
}

void MitgliedSitzung::_startDeviceDataTimer()
{
    if (m_deviceDataTimer)
        return;
    m_deviceDataTimer = neuerTakt(deviceDataMs, &MitgliedSitzung::beiDeviceDataTakt);
}

void MitgliedSitzung::_stopDeviceDataTimer()
{
    m_deviceDataTimer.reset();
}

void MitgliedSitzung::beiDeviceDataTakt()
{
    losschicken([]() -> QCoro::Task<> {
        auto daten = Dienste::hole<DeviceKeyService>().updateExtendedData();
        co_await daten;
        auto senden = Dienste::hole<BatteryUsageService>().flush();
        co_await senden;
    }());
}

void MitgliedSitzung::beiWetterTakt()
{
    losschicken(_loadWetter());
}

void MitgliedSitzung::beiTerminTakt()
{
    losschicken(_loadPendingTerminCount());
}

void MitgliedSitzung::beiTicketTakt()
{
    losschicken(_loadTickets());
}

void MitgliedSitzung::terminCountTimerStarten()
{
    // Replacing the pointer ends the old timer: at most one runs.
    m_terminCountTimer.reset();
    m_terminCountTimer = neuerTakt(terminCountMs, &MitgliedSitzung::beiTerminTakt);
}

void MitgliedSitzung::_checkForUpdates()
{
    if (m_mounted)
        emit updatePruefungFaellig();
}

void MitgliedSitzung::ticketsSeiteOeffnen()
{
    if (!m_mounted)
        return;
    m_unreadTicketCount = 0;
    if (m_selectedPage != 3)
        seiteWaehlen(3);
    else
        aktualisiert();
    m_ticketsAngefordert = true;
    losschicken(_loadTickets());
    m_ticketPollTimer.reset();
    m_ticketPollTimer = neuerTakt(ticketPollMs, &MitgliedSitzung::beiTicketTakt);
}

void MitgliedSitzung::chatGeoeffnet()
{
    if (!m_mounted)
        return;
    m_chatOffen = true;
    if (m_unreadChatCount == 0)
        return;
    m_unreadChatCount = 0;
    aktualisiert();
}

void MitgliedSitzung::chatGeschlossen()
{
    m_chatOffen = false;
    if (!m_mounted || !m_conversationId)
        return;
    m_chatService->joinConversation(*m_conversationId);
    m_log->info(tag, QStringLiteral("Re-joined conversation %1 after dialog close").arg(*m_conversationId));
}

void MitgliedSitzung::seiteWaehlen(int seite)
{
    if (m_selectedPage == seite)
        return;
    m_selectedPage = seite;
    if (seite != 3)
        m_ticketPollTimer.reset();
    aktualisiert();
}

void MitgliedSitzung::bereichWaehlen(AnliegenBereich bereich)
{
    m_ticketBereich = bereich;
    m_bereichGewaehlt = true;
    aktualisiert();
}

const Zeitgeber* MitgliedSitzung::takt(Takt t) const
{
    const std::unique_ptr<Zeitgeber>* z = nullptr;
    switch (t) {
    case Takt::wetter:
        z = &m_wetterTimer;
        break;
    case Takt::terminCount:
        z = &m_terminCountTimer;
        break;
    case Takt::paymentReminder:
        z = &m_paymentReminderTimer;
        break;
    case Takt::updateCheck:
        z = &m_updateCheckTimer;
        break;
    case Takt::deviceData:
        z = &m_deviceDataTimer;
        break;
    case Takt::ticketPoll:
        z = &m_ticketPollTimer;
        break;
    case Takt::callDuration:
        z = &m_callDurationTimer;
        break;
    }
    return z && *z && (*z)->isActive() ? z->get() : nullptr;
}

void MitgliedSitzung::didChangeAppLifecycleState(AppLebenszustand zustand)
{
    if (!m_mounted || !m_gestartet)
        return;
    if (zustand == AppLebenszustand::paused) {
        m_terminCountTimer.reset();
        _stopDeviceDataTimer();
        m_ticketPollTimer.reset();
        m_paymentReminderTimer.reset();
        qDebug().noquote() << QStringLiteral("[Dashboard] App paused - UI timers stopped (notifications still active)");
        return;
    }
    if (zustand != AppLebenszustand::resumed)
        return;

    losschicken(_loadPendingTerminCount());
    losschicken(_loadAufgaben());
    const QDateTime jetzt = Uhr::jetzt();
    if (!m_wetterGeladenAm || m_wetterGeladenAm->secsTo(jetzt) > wetterAlterS)
        losschicken(_loadWetter());
    if (!m_beitragGeladenAm || m_beitragGeladenAm->secsTo(jetzt) > beitragAlterS)
        losschicken(_loadBeitrag());
    terminCountTimerStarten();
    _startDeviceDataTimer();
    if (m_selectedPage == 3)
        losschicken(_loadTickets());
    // After the resume itself has been handled.
    QTimer::singleShot(0, this, &MitgliedSitzung::geparktesAngebotZeigen);
    qDebug().noquote() << QStringLiteral("[Dashboard] App resumed - UI timers restarted");
}

// The one end of a session (sign-out, refused tokens, a revoked device, the
// farewell page): its timers and streams stop, and the live channel closes
// without reconnecting, so nothing of the member goes on until the next sign-in
// connects anew with its own token.
void MitgliedSitzung::_beenden(bool sofort)
{
    const bool lief = m_mounted;
    if (lief)
        _liveBeenden();
    if (auto* oben = Dienste::vorhanden<Vordergrund>())
        oben->leeren();
    dispose();
    if (!lief || !m_chatService)
        return;
    QPointer<ChatService> chat(m_chatService);
    const auto ende = [chat] {
        if (chat && (chat->shouldReconnect() || chat->hatSocket()))
            chat->disconnect();
    };
    // From a window's teardown the channel ends once the teardown is over: what it
    // tells on closing must not reach screens that are going.
    if (sofort)
        ende();
    else
        QMetaObject::invokeMethod(chat, ende, Qt::QueuedConnection);
}

void MitgliedSitzung::dispose()
{
    if (!m_mounted)
        return;
    m_mounted = false;
    if (auto* leben = Dienste::vorhanden<AppLebenszyklus>())
        disconnect(leben, nullptr, this, nullptr);
    m_callDurationTimer.reset();
    m_ticketPollTimer.reset();
    m_paymentReminderTimer.reset();
    m_terminCountTimer.reset();
    m_wetterTimer.reset();
    _stopDeviceDataTimer();
    m_updateCheckTimer.reset();
    if (!m_gestartet)
        return;
    // The live channel closes in _beenden: dispose alone (a screen's end) leaves it.
    if (auto* herz = Dienste::vorhanden<HeartbeatService>())
        herz->stop();
    if (auto* abruf = Dienste::vorhanden<TicketNotificationService>())
        abruf->stop();
    if (auto* push = Dienste::vorhanden<NtfyService>())
        push->stop();
    if (auto* log = Dienste::vorhanden<LoggerService>())
        log->stopUpload();
}

} // namespace norvana
