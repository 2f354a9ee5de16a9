// The dashboard's reaction to live events: badges, call offers and
// remote-support offers.
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "basis/LoggerService.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/notifications/TicketNotificationService.h"
#include "services/remote/RemoteAgentService.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "utils/Zeitgeber.h"

#include <QPointer>
#include <utility>

namespace norvana {

namespace {
const QString tagDash = QStringLiteral("DASH");
const QString tagCall = QStringLiteral("CALL");
const QString tagRemote = QStringLiteral("REMOTE");
} // namespace

void MitgliedSitzung::_setupMessageListener()
{
    connect(m_chatService, &ChatService::messageStream, this, [this](const ChatMessage& nachricht) {
        if (!m_mounted || !zaehlt(nachricht))
            return;
        ++m_unreadChatCount;
        aktualisiert();
        m_log->info(tagDash, QStringLiteral("New message received, unread count: %1").arg(m_unreadChatCount));
    });
    connect(m_chatService, &ChatService::callOfferStream, this, [this](const CallOfferEvent& angebot) {
        if (m_mounted)
            _handleIncomingCall(angebot);
    });
    connect(m_chatService, &ChatService::remoteOfferStream, this, [this](const RemoteOfferEvent& angebot) {
        if (m_mounted)
            _handleRemoteOffer(angebot);
    });
    connect(m_ticketNotificationService, &TicketNotificationService::notificationStream, this, [this](int anzahl) {
        if (!m_mounted)
            return;
        m_unreadTicketCount += anzahl;
        aktualisiert();
        m_log->info(tagDash, QStringLiteral("New ticket notifications: %1, total unread: %2")
                                 .arg(anzahl)
                                 .arg(m_unreadTicketCount));
        losschicken(_loadTickets());
    });
    connect(m_chatService, &ChatService::ticketNotificationStream, this, [this](const TicketNotificationEvent&) {
        if (!m_mounted)
            return;
        ++m_unreadTicketCount;
        aktualisiert();
        losschicken(_loadTickets());
    });
    connect(m_chatService, &ChatService::callEndedStream, this, [this](const CallEndedEvent& e) {
        if (!m_mounted || !m_klingelschirmOffen || m_klingelGespraech != e.conversationId)
            return;
        m_log->info(tagCall, QStringLiteral("MitgliedDash: Anrufer hat aufgelegt (conv %1) — Klingelschirm schliesst sich")
                                 .arg(e.conversationId));
        klingelschirmSchliessen();
        emit anruferHatAufgelegt();
    });
    // The desktop's notice of a ringing call goes once it no longer rings:
    // accepted, declined, ended or missed.
    if (auto* anrufe = Dienste::vorhanden<VoiceCallService>())
        connect(anrufe, &VoiceCallService::callStateStream, this, [this](CallState zustand) {
            if (zustand != CallState::ringing)
                m_meldungen->anrufMeldungEntfernen();
        });
    connect(m_chatService, &ChatService::remoteEndedStream, this, [this](const RemoteEndedEvent& e) {
        if (!m_mounted || !m_fernwartungAngebot || m_fernwartungAngebot->conversationId != e.conversationId)
            return;
        // Staff withdrew the offer while the member was asked: drop it without an answer.
        m_fernwartungAngebot.reset();
        Dienste::hole<RemoteAgentService>().vormerkungVerwerfen();
        emit einwilligungGeschlossen();
    });
}

bool MitgliedSitzung::zaehlt(const ChatMessage& nachricht) const
{
    // The member's own echo was seen as it was written; by number, never by
    // name, since staff may carry the member's name.
    const QString& nummer = m_mitglied.nummer;
    if (!nummer.isEmpty()
        && (nachricht.senderMitgliedernummer == nummer || QString::number(nachricht.senderId) == nummer))
        return false;
    // The open chat window shows the member's conversation as it arrives.
    if (m_chatOffen && (!m_conversationId || nachricht.conversationId == *m_conversationId))
        return false;
    return true;
}

void MitgliedSitzung::_handleIncomingCall(const CallOfferEvent& angebot)
{
    m_log->info(tagCall, QStringLiteral("MitgliedDash: Incoming call (conv: %1)").arg(angebot.conversationId));
    VoiceCallService& anrufe = Dienste::hole<VoiceCallService>();
    const bool frei = anrufe.callState() == CallState::idle;
    anrufe.handleIncomingCall(angebot.conversationId, angebot.callerId);
    m_log->info(tagCall,
                QStringLiteral("MitgliedDash: VoiceCallService.handleIncomingCall() called - state should be RINGING now"));
    // An offer refused as busy belongs to no ringing call: neither shown nor parked.
    if (!frei)
        return;
    // Without the focus, minimised or in the tray the window comes forward
    // for the ringing call (the call service sees to that): the ring screen
    // and its countdown start now, not at the next click into the window.
    if (klingelschirmSofort()) {
        _klingelschirmZeigen(angebot);
        return;
    }
    m_log->info(tagCall, QStringLiteral("MitgliedDash: App nicht im Blick — der native Klingelschirm behaelt den Anruf"));
    m_geparktesAnrufAngebot = angebot;
}

void MitgliedSitzung::_klingelschirmZeigen(const CallOfferEvent& angebot)
{
    m_geparktesAnrufAngebot.reset();
    m_klingelschirmOffen = true;
    m_klingelGespraech = angebot.conversationId;
    aktualisiert();
    emit klingelschirmGezeigt(angebot);
}

void MitgliedSitzung::klingelschirmSchliessen()
{
    // The caller's hang-up, the member's buttons and the screen's end may race: only the first closes.
    if (!m_klingelschirmOffen)
        return;
    m_klingelschirmOffen = false;
    m_klingelGespraech.reset();
    m_geparktesAnrufAngebot.reset();
    aktualisiert();
    emit klingelschirmGeschlossen();
}

QCoro::Task<> MitgliedSitzung::_acceptCall(CallOfferEvent angebot,
                                                   std::function<void(CallStartFailure)> fehlgeschlagen)
{
    QPointer<MitgliedSitzung> self(this);
    LoggerService* log = m_log;
    const qint64 id = angebot.conversationId;
    log->info(tagCall, QStringLiteral("🎯🎯🎯 _acceptCall() STARTED (conv: %1)").arg(id));
    log->info(tagCall, QStringLiteral("🎯 Conversation ID: %1").arg(id));
    log->info(tagCall, QStringLiteral("🎯 Calling VoiceCallService.acceptCall()..."));
    try {
        VoiceCallService& anrufe = Dienste::hole<VoiceCallService>();
        auto annehmen = anrufe.acceptCall(angebot.sdp, angebot.sdpType);
        const bool angenommen = co_await annehmen;
        log->info(tagCall, QStringLiteral("🎯 VoiceCallService.acceptCall() returned: ") +
                               (angenommen ? QStringLiteral("true") : QStringLiteral("false")));
        if (!angenommen) {
            const CallStartFailure grund = anrufe.lastStartFailure().value_or(CallStartFailure::unknown);
            if (grund == CallStartFailure::micPermissionDenied)
                log->info(tagCall, QStringLiteral("Anruf nicht angenommen: Mikrofon nicht erlaubt"));
            else
                log->error(tagCall, QStringLiteral("❌ Call was NOT accepted by VoiceCallService!"));
            if (fehlgeschlagen)
                fehlgeschlagen(grund);
            co_return;
        }
        if (!self || !m_mounted) {
            log->warning(tagCall, QStringLiteral("⚠️ Widget not mounted after acceptCall"));
            co_return;
        }
        log->info(tagCall, QStringLiteral("🎯 Call accepted! Starting duration timer..."));
        m_callDuration = 0;
        m_callDurationTimer.reset();
        m_callDurationTimer = std::make_unique<Zeitgeber>();
        m_callDurationTimer->setIntervall(callDurationMs);
        connect(m_callDurationTimer.get(), &Zeitgeber::timeout, this, [this] {
            if (!m_mounted)
                return;
            ++m_callDuration;
            emit anrufDauerGeaendert(m_callDuration);
        });
        m_callDurationTimer->start();
        log->info(tagCall, QStringLiteral("🎯 Navigating to active call screen..."));
        emit anrufAngenommen(angebot.callerName);
        log->info(tagCall, QStringLiteral("🎯 Navigation to active call screen complete"));
    } catch (...) {
        // The ring screen stays, so the member can still reject.
        log->error(tagCall, QStringLiteral("❌❌❌ _acceptCall() ERROR: ") +
                                LoggerService::fehlerFuerLog(std::current_exception()));
        log->error(tagCall, QStringLiteral("❌ Stack trace: (none)"));
        log->error(tagCall, QStringLiteral("❌ Event: Conv: %1").arg(id));
    }
}

QString MitgliedSitzung::_mapIceQuality(const std::optional<QString>& iceZustand)
{
    if (!iceZustand)
        return QStringLiteral("good");
    const QString z = iceZustand->toLower();
    if (z == QLatin1String("checking") || z == QLatin1String("new"))
        return QStringLiteral("poor");
    if (z == QLatin1String("disconnected") || z == QLatin1String("failed") || z == QLatin1String("closed"))
        return QStringLiteral("disconnected");
    return QStringLiteral("good");
}

void MitgliedSitzung::_handleRemoteOffer(const RemoteOfferEvent& angebot)
{
    m_log->info(tagRemote,
                QStringLiteral("MitgliedDash: Fernwartung request (conv: %1)").arg(angebot.conversationId));
    RemoteAgentService& agent = Dienste::hole<RemoteAgentService>();
    // One at a time: while the member is asked or a session runs, staff hear "busy".
    if (m_fernwartungAngebot || agent.state() != RemoteAgentState::idle) {
        m_chatService->sendRemoteReject(angebot.conversationId, QStringLiteral("busy"));
        return;
    }
    agent.angebotVormerken(angebot);
    m_fernwartungAngebot = angebot;
    emit einwilligungGefragt(angebot);
}

void MitgliedSitzung::einwilligungBeantwortet(bool erlaubt)
{
    if (!m_fernwartungAngebot)
        return;
    const RemoteOfferEvent angebot = *std::exchange(m_fernwartungAngebot, std::nullopt);
    RemoteAgentService& agent = Dienste::hole<RemoteAgentService>();
    if (erlaubt) {
        // The agent logs its own failures; the sharing banner shows the session.
        auto annehmen = agent.accept(angebot);
        Q_UNUSED(annehmen);
    } else {
        agent.decline(angebot);
    }
    emit einwilligungGeschlossen();
}

void MitgliedSitzung::_liveBeenden()
{
    klingelschirmSchliessen();
    m_geparktesAnrufAngebot.reset();
    m_callDurationTimer.reset();
    if (auto* anrufe = Dienste::vorhanden<VoiceCallService>(); anrufe && anrufe->callState() != CallState::idle) {
        m_log->info(tagCall, QStringLiteral("MitgliedDash: Sitzung endet — Anruf wird beendet"));
        anrufe->endCall();
    }
    m_meldungen->anrufMeldungEntfernen();
    if (auto* agent = Dienste::vorhanden<RemoteAgentService>()) {
        if (m_fernwartungAngebot) {
            agent->decline(*std::exchange(m_fernwartungAngebot, std::nullopt));
            emit einwilligungGeschlossen();
        }
        agent->stop(QStringLiteral("session_end"));
    }
}

std::optional<qint64> MitgliedSitzung::fernwartungGespraech() const
{
    if (m_fernwartungAngebot)
        return m_fernwartungAngebot->conversationId;
    const RemoteAgentService* agent = Dienste::vorhanden<RemoteAgentService>();
    if (agent && agent->state() != RemoteAgentState::idle)
        return agent->konversation();
    return std::nullopt;
}

void MitgliedSitzung::geparktesAngebotZeigen()
{
    if (!m_mounted || !m_geparktesAnrufAngebot)
        return;
    const VoiceCallService& anrufe = Dienste::hole<VoiceCallService>();
    const CallOfferEvent angebot = *m_geparktesAnrufAngebot;
    m_geparktesAnrufAngebot.reset();
    // A call that ended meanwhile shows nothing.
    if (anrufe.callState() == CallState::ringing && anrufe.conversationId() == angebot.conversationId)
        _klingelschirmZeigen(angebot);
}

} // namespace norvana
