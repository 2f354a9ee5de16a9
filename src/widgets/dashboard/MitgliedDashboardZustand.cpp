#include "widgets/dashboard/MitgliedDashboardZustand.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/account/DeviceKeyService.h"
#include "services/api/ApiChat.h"
#include "services/api/ApiService.h"
#include "services/calls/AnrufSystemkarte.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/network/SecurityEventReporter.h"
#include "services/notifications/NtfyService.h"
#include "services/notifications/TicketNotificationService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/PaketInfo.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/telemetry/BatteryUsageService.h"
#include "services/telemetry/DiagnosticService.h"
#include "services/telemetry/FehlerWaechter.h"
#include "services/telemetry/HeartbeatService.h"
#include "services/telemetry/LoggerService.h"
#include "services/termine/TerminService.h"
#include "services/tickets/TicketService.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "widgets/calls/AnrufOverlay.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace norvana {

namespace {
const QString zustandTag = QStringLiteral("DASH");
}

MitgliedDashboardZustand::MitgliedDashboardZustand(QString name, QString mitgliedernummer, QString email,
                                                   QString status, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_mitgliedernummer(std::move(mitgliedernummer)),
      m_email(std::move(email)), m_status(std::move(status)), m_apiService(&Dienste::hole<ApiService>()),
      m_chatService(&Dienste::hole<ChatService>()),
      m_ticketService(&Dienste::hole<TicketService>()), m_terminService(&Dienste::hole<TerminService>()),
      m_ticketNotificationService(&Dienste::hole<TicketNotificationService>()),
      m_ntfyService(&Dienste::hole<NtfyService>()), m_log(&Dienste::hole<LoggerService>()),
      m_meldungen(&Dienste::hole<NotificationService>()), m_beitragJahr(Uhr::jetzt().date().year())
{
}

MitgliedDashboardZustand::~MitgliedDashboardZustand()
{
    dispose();
}

bool MitgliedDashboardZustand::_imBlick() const
{
    return Dienste::hole<AppLebenszyklus>().zustand() == AppLebenszustand::resumed;
}

void MitgliedDashboardZustand::losschicken(QCoro::Task<> task)
{
    ++m_laufend;
    [](QPointer<MitgliedDashboardZustand> self, QCoro::Task<> t) -> QCoro::Task<> {
        try {
            co_await t;
        } catch (...) {
            FehlerWaechter::melden(std::current_exception(), {}, FehlerWaechter::laufzeit());
        }
        if (self)
            --self->m_laufend;
    }(QPointer<MitgliedDashboardZustand>(this), std::move(task));
}

std::unique_ptr<Zeitgeber> MitgliedDashboardZustand::neuerTakt(qint64 ms, void (MitgliedDashboardZustand::*wenn)())
{
    auto timer = std::make_unique<Zeitgeber>();
    timer->setIntervall(ms);
    connect(timer.get(), &Zeitgeber::timeout, this, wenn);
    timer->start();
    return timer;
}

void MitgliedDashboardZustand::initState()
{
    if (m_gestartet || !m_mounted)
        return;
    m_gestartet = true;

    AnrufOverlay::aktivieren();
    connect(&Dienste::hole<AppLebenszyklus>(), &AppLebenszyklus::zustandGeaendert, this,
            &MitgliedDashboardZustand::didChangeAppLifecycleState);

    losschicken(_loadAufgaben());
    m_log->info(zustandTag, QStringLiteral("Dashboard: Loaded for ") + m_mitgliedernummer);
    m_currentEmail = m_email;

    losschicken(_loadBeitragStatus());
    losschicken(_loadAccountStatus());
    losschicken(_loadOffeneSignaturen());
    losschicken(_loadVerifizierungsStand());
    losschicken(_loadWetter());
    losschicken(_loadBeitrag());
    m_wetterTimer = neuerTakt(wetterMs, &MitgliedDashboardZustand::beiWetterTakt);
    _checkForUpdates();
    losschicken(_connectWebSocket());

    Dienste::hole<DiagnosticService>().setUser(QStringLiteral("mitglied"));
    sessionStarten();

    losschicken(versionUndUpload());
    losschicken(Dienste::hole<DeviceKeyService>().updateExtendedData());
    _startDeviceDataTimer();

    losschicken(_loadPendingTerminCount());
    m_terminCountTimer = neuerTakt(terminCountMs, &MitgliedDashboardZustand::beiTerminTakt);
    m_paymentReminderTimer = neuerTakt(paymentReminderMs, &MitgliedDashboardZustand::_checkPaymentReminder);
    m_updateCheckTimer = neuerTakt(updateCheckMs, &MitgliedDashboardZustand::_checkForUpdates);

    // Every call signal goes out over the live channel.
    QPointer<ChatService> kanal(m_chatService);
    Dienste::hole<VoiceCallService>().signalSender = [kanal](const Json& signal) {
        if (kanal)
            kanal->anrufSignalWeitergeben(signal);
    };
    _setupMessageListener();

    didChangeDependencies();
}

QCoro::Task<> MitgliedDashboardZustand::_connectWebSocket()
{
    QPointer<MitgliedDashboardZustand> self(this);
    LoggerService* log = m_log;
    auto verbinden = m_chatService->connect(m_mitgliedernummer);
    const bool verbunden = co_await verbinden;
    log->info(zustandTag, QStringLiteral("WebSocket connected at login: ") +
                       (verbunden ? QStringLiteral("true") : QStringLiteral("false")));
    if (!verbunden || !self || !m_mounted)
        co_return;
    auto beitreten = _joinBackgroundConversation();
    co_await beitreten;
}

QCoro::Task<> MitgliedDashboardZustand::_joinBackgroundConversation()
{
    QPointer<MitgliedDashboardZustand> self(this);
    LoggerService* log = m_log;
    try {
        auto starten = m_apiService->chat().startChat(m_mitgliedernummer);
        const Json antwort = co_await starten;
        if (!self || !m_mounted || json::wahrheit(antwort, "success") != true)
            co_return;
        m_conversationId = json::ganzzahlOderText(antwort, "conversation_id");
        aktualisiert();
        if (!m_conversationId)
            co_return;
        m_chatService->joinConversation(*m_conversationId);
        log->info(zustandTag, QStringLiteral("Background joined conversation %1").arg(*m_conversationId));
    } catch (...) {
        log->error(zustandTag, QStringLiteral("Failed to join background conversation: ") +
                            LoggerService::fehlerFuerLog(std::current_exception()));
    }
}

void MitgliedDashboardZustand::sessionStarten()
{
    if (!m_heartbeatService)
        m_heartbeatService = &Dienste::hole<HeartbeatService>();
    m_heartbeatService->start(m_mitgliedernummer);
    losschicken(m_ticketNotificationService->start(m_mitgliedernummer));
    m_ntfyService->start(m_mitgliedernummer);
}

QCoro::Task<> MitgliedDashboardZustand::versionUndUpload()
{
    QPointer<MitgliedDashboardZustand> self(this);
    auto lesen = Plattform::hole<PaketInfo>().version();
    // Without a version neither upload nor reporter starts; the error guard hears why.
    const QString version = co_await lesen;
    if (!self || !self->m_mounted)
        co_return;
    m_log->startUpload(m_mitgliedernummer, version);
    const QString geraet = m_log->deviceId().value_or(QStringLiteral("unknown"));
    auto melden = Dienste::hole<SecurityEventReporter>().start(version, geraet, std::nullopt, std::nullopt,
                                                                 m_mitgliedernummer);
    co_await melden;
}

void MitgliedDashboardZustand::didChangeDependencies()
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

void MitgliedDashboardZustand::_startDeviceDataTimer()
{
    if (m_deviceDataTimer)
        return;
    m_deviceDataTimer = neuerTakt(deviceDataMs, &MitgliedDashboardZustand::beiDeviceDataTakt);
}

void MitgliedDashboardZustand::_stopDeviceDataTimer()
{
    m_deviceDataTimer.reset();
}

void MitgliedDashboardZustand::beiDeviceDataTakt()
{
    losschicken([]() -> QCoro::Task<> {
        auto daten = Dienste::hole<DeviceKeyService>().updateExtendedData();
        co_await daten;
        auto senden = Dienste::hole<BatteryUsageService>().flush();
        co_await senden;
    }());
}

void MitgliedDashboardZustand::beiWetterTakt()
{
    losschicken(_loadWetter());
}

void MitgliedDashboardZustand::beiTerminTakt()
{
    losschicken(_loadPendingTerminCount());
}

void MitgliedDashboardZustand::beiTicketTakt()
{
    losschicken(_loadTickets());
}

void MitgliedDashboardZustand::terminCountTimerStarten()
{
    // Replacing the pointer ends the old timer: at most one runs.
    m_terminCountTimer.reset();
    m_terminCountTimer = neuerTakt(terminCountMs, &MitgliedDashboardZustand::beiTerminTakt);
}

void MitgliedDashboardZustand::_checkForUpdates()
{
    if (m_mounted)
        emit updatePruefungFaellig();
}

void MitgliedDashboardZustand::ticketsSeiteOeffnen()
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
    m_ticketPollTimer = neuerTakt(ticketPollMs, &MitgliedDashboardZustand::beiTicketTakt);
}

void MitgliedDashboardZustand::chatGeoeffnet()
{
    if (!m_mounted || m_unreadChatCount == 0)
        return;
    m_unreadChatCount = 0;
    aktualisiert();
}

void MitgliedDashboardZustand::seiteWaehlen(int seite)
{
    if (m_selectedPage == seite)
        return;
    m_selectedPage = seite;
    if (seite != 3)
        m_ticketPollTimer.reset();
    aktualisiert();
}

void MitgliedDashboardZustand::bereichWaehlen(AnliegenBereich bereich)
{
    m_ticketBereich = bereich;
    m_bereichGewaehlt = true;
    aktualisiert();
}

const Zeitgeber* MitgliedDashboardZustand::takt(Takt t) const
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

void MitgliedDashboardZustand::didChangeAppLifecycleState(AppLebenszustand zustand)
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
    QTimer::singleShot(0, this, &MitgliedDashboardZustand::geparktesAngebotZeigen);
    qDebug().noquote() << QStringLiteral("[Dashboard] App resumed - UI timers restarted");
}

void MitgliedDashboardZustand::dispose()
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
    // The live channel stays up: other screens share it.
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
