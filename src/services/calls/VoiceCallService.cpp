#include "services/calls/VoiceCallService.h"

#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/calls/Relaiszugang.h"
#include "services/calls/SdpText.h"
#include "services/chat/ChatService.h"
#include "services/platform/Plattform.h"
#include "services/platform/Toene.h"
#include "services/platform/rtc/MedienStrom.h"
#include "services/platform/rtc/RtcSchicht.h"
#include "services/platform/rtc/RtcVerbindung.h"
#include "utils/calls/AnrufGuete.h"
#include "utils/Fehler.h"
#include "utils/Stapel.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace norvana {

namespace {

const QString tag = QStringLiteral("CALL");
const QString statTag = QStringLiteral("ICESTAT");
const QString ringbackAsset = QStringLiteral("assets/sounds/ringback.wav");
const QString rejectedAsset = QStringLiteral("assets/sounds/rejected.wav");

LoggerService& log()
{
    return Dienste::hole<LoggerService>();
}

QString ja(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString konv(const std::optional<qint64>& id)
{
    return id ? QString::number(*id) : QStringLiteral("null");
}

QString jetztFehler()
{
    return fehlerText(std::current_exception());
}

QString zahlText(const QVariantMap& werte, const char* name)
{
    const QVariant w = werte.value(QLatin1String(name));
    return w.isValid() ? w.toString() : QStringLiteral("null");
}

// A number of a report; texts and other values are none.
std::optional<double> zahlWert(const QVariant& w)
{
    switch (w.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return w.toDouble();
    default:
        return std::nullopt;
    }
}

// Stands for the address in a log line: the family stays visible.
QString adresseMaskiert(const QString& adresse)
{
    if (adresse.contains(QLatin1Char(':')))
        return QStringLiteral("x:x:x:x");
    if (adresse.endsWith(QLatin1String(".local")))
        return QStringLiteral("x.local");
    return QStringLiteral("x.x.x.x");
}

} // namespace

QString kandidatOhneAdressen(const QString& kandidat)
{
    QStringList teile = kandidat.split(QLatin1Char(' '));
    const qsizetype typ = teile.indexOf(QStringLiteral("typ"));
    // "foundation component protocol priority address port typ ..."
    if (typ >= 2)
        teile[typ - 2] = adresseMaskiert(teile.at(typ - 2));
    else
        return QStringLiteral("(candidate)");
    for (qsizetype i = typ; i + 1 < teile.size(); ++i)
        if (teile.at(i) == QLatin1String("raddr"))
            teile[i + 1] = adresseMaskiert(teile.at(i + 1));
    return teile.join(QLatin1Char(' '));
}

QString callStateName(CallState state)
{
    switch (state) {
    case CallState::idle: return QStringLiteral("CallState.idle");
    case CallState::calling: return QStringLiteral("CallState.calling");
    case CallState::ringing: return QStringLiteral("CallState.ringing");
    case CallState::connecting: return QStringLiteral("CallState.connecting");
    case CallState::inCall: return QStringLiteral("CallState.inCall");
    }
    return {};
}

QString callStartFailureName(CallStartFailure failure)
{
    switch (failure) {
    case CallStartFailure::micPermissionDenied: return QStringLiteral("CallStartFailure.micPermissionDenied");
    case CallStartFailure::micNotFound: return QStringLiteral("CallStartFailure.micNotFound");
    case CallStartFailure::turnUnavailable: return QStringLiteral("CallStartFailure.turnUnavailable");
    case CallStartFailure::notSignedIn: return QStringLiteral("CallStartFailure.notSignedIn");
    case CallStartFailure::noMediaPath: return QStringLiteral("CallStartFailure.noMediaPath");
    case CallStartFailure::unknown: return QStringLiteral("CallStartFailure.unknown");
    }
    return {};
}

namespace {

// Holds the credential store until the fetch is over.
QCoro::Task<RelaisAuskunft> relaisHolen(std::shared_ptr<Relaiszugang> zugang)
{
    auto t = zugang->_getIceServers();
    RelaisAuskunft auskunft = co_await t;
    co_return auskunft;
}

} // namespace

std::unique_ptr<VoiceCallService> VoiceCallService::standard()
{
    // The credentials live as long as the service, one per process.
    auto zugang = std::make_shared<Relaiszugang>(&Dienste::hole<ApiService>());
    Relaisquelle relais = [zugang] { return relaisHolen(zugang); };
    // Every call signal goes out over the live channel.
    ChatService* kanal = &Dienste::hole<ChatService>();
    // The media layer only at the first call or ring.
    return std::make_unique<VoiceCallService>(
        kanal, BeiBedarf<RtcSchicht>([] { return &Plattform::hole<RtcSchicht>(); }),
        BeiBedarf<Toene>([] { return &Plattform::hole<Toene>(); }), std::move(relais), ueberLiveKanal(kanal));
}

Signalweg VoiceCallService::ueberLiveKanal(ChatService* kanal)
{
    return [weg = QPointer<ChatService>(kanal)](const Json& signal) {
        if (weg)
            weg->anrufSignalWeitergeben(signal);
    };
}

VoiceCallService::VoiceCallService(ChatService* kanal, BeiBedarf<RtcSchicht> rtc, BeiBedarf<Toene> toene,
                                   Relaisquelle relais, Signalweg signalweg, QObject* parent)
    : QObject(parent), m_rtc(std::move(rtc)), m_toene(std::move(toene)), m_relais(std::move(relais)),
      m_signalweg(std::move(signalweg)), m_medienWache(std::make_unique<Zeitgeber>()),
      m_statsTimer(std::make_unique<Zeitgeber>())
{
    connect(m_statsTimer.get(), &Zeitgeber::timeout, this, [this] {
        auto t = _statistikLesen();
        Q_UNUSED(t);
    });
    m_medienWache->setEinmalig(true);
    connect(m_medienWache.get(), &Zeitgeber::timeout, this, [this] {
        auto t = _medienWacheAbgelaufen(m_generation);
        Q_UNUSED(t);
    });
    if (!kanal)
        return;
    connect(kanal, &ChatService::iceCandidateStream, this, [this](const IceCandidateEvent& e) {
        if (!m_conversationId || e.conversationId != *m_conversationId)
            return;
        auto t = handleIceCandidate(e.candidate, e.sdpMid, e.sdpMlineIndex);
        Q_UNUSED(t);
    });
    connect(kanal, &ChatService::callEndedStream, this, [this](const CallEndedEvent& e) {
        if (!m_conversationId || e.conversationId != *m_conversationId || m_callState == CallState::idle)
            return;
        log().info(tag, QStringLiteral("VoiceCallService: Gegenstelle hat aufgelegt (conv %1) — Zustand war %2")
                            .arg(QString::number(e.conversationId), callStateName(m_callState)));
        handleCallEnded();
    });
    // The answer, a rejection and a busy staff side of the member's own call
    // reach the call straight from the live channel, whichever screen shows.
    connect(kanal, &ChatService::callAnswerStream, this, [this](const CallAnswerEvent& e) {
        if (!m_conversationId || e.conversationId != *m_conversationId)
            return;
        auto t = handleCallAnswer(e.sdp, e.sdpType);
        Q_UNUSED(t);
    });
    connect(kanal, &ChatService::callRejectedStream, this, [this](const CallRejectedEvent& e) {
        if (!m_conversationId || e.conversationId != *m_conversationId)
            return;
        handleCallRejected(e.reason);
    });
    connect(kanal, &ChatService::callBusyStream, this, [this](qint64 gespraech) {
        if (!m_conversationId || gespraech != *m_conversationId || m_callState != CallState::calling)
            return;
        log().info(tag, QStringLiteral("VoiceCallService: support busy (conv %1)").arg(gespraech));
        handleCallEnded();
    });
}

VoiceCallService::~VoiceCallService() = default;

QString VoiceCallService::eigeneVideoSpur() const
{
    if (m_isCameraOff || !m_localStream)
        return {};
    const auto spuren = m_localStream->videoSpuren();
    return spuren.isEmpty() ? QString() : spuren.first()->id();
}

QString VoiceCallService::fernVideoSpur() const
{
    if (!m_remoteStream)
        return {};
    const auto spuren = m_remoteStream->videoSpuren();
    return spuren.isEmpty() ? QString() : spuren.first()->id();
}

void VoiceCallService::setzeFensterHaken(std::function<void()> klingelnAn, std::function<void()> klingelnAus)
{
    m_klingelnAn = std::move(klingelnAn);
    m_klingelnAus = std::move(klingelnAus);
}

// ---- state and tones ----

void VoiceCallService::_setCallState(CallState state)
{
    log().info(tag, QStringLiteral("VoiceCallService: STATE CHANGE: %1 → %2 (notifying listeners)")
                        .arg(callStateName(m_callState), callStateName(state)));
    m_callState = state;
    _updateRingSound(state);
    emit callStateStream(state);
}

void VoiceCallService::_updateRingSound(CallState state)
{
    try {
        if (state == CallState::ringing) {
            _klingelSpielen();
            if (m_klingelnAn)
                m_klingelnAn();
            _stopRingback();
        } else if (state == CallState::calling) {
            _klingelStoppen();
            if (m_klingelnAus)
                m_klingelnAus();
            _playRingback();
        } else {
            _klingelStoppen();
            if (m_klingelnAus)
                m_klingelnAus();
            _stopRingback();
        }
    } catch (...) {
        log().warning(tag, QStringLiteral("VoiceCallService: ring sound error: ") + jetztFehler());
    }
}

void VoiceCallService::_playRingback()
{
    try {
        if (!m_ringbackPlayer)
            m_ringbackPlayer = m_toene->spielerErstellen();
        if (m_ringbackPlayer->spielt())
            return;
        m_ringbackPlayer->quelleSetzen(ringbackAsset);
        m_ringbackPlayer->schleifeSetzen(true);
        m_ringbackPlayer->spielen();
    } catch (...) {
        log().warning(tag, QStringLiteral("VoiceCallService: ringback error: ") + jetztFehler());
    }
}

void VoiceCallService::_klingelSpielen()
{
    try {
        if (!m_klingelPlayer)
            m_klingelPlayer = m_toene->spielerErstellen();
        if (m_klingelPlayer->spielt())
            return;
        m_klingelPlayer->quelleSetzen(ringbackAsset);
        m_klingelPlayer->schleifeSetzen(true);
        m_klingelPlayer->lautstaerkeSetzen(1.0);
        m_klingelPlayer->spielen();
    } catch (...) {
        log().warning(tag, QStringLiteral("VoiceCallService: Klingelton nicht spielbar: ") + jetztFehler());
    }
}

void VoiceCallService::_playRejectedSound()
{
    try {
        if (!m_rejectedPlayer)
            m_rejectedPlayer = m_toene->spielerErstellen();
        m_rejectedPlayer->stoppen();
        m_rejectedPlayer->quelleSetzen(rejectedAsset);
        m_rejectedPlayer->schleifeSetzen(false);
        m_rejectedPlayer->spielen();
    } catch (...) {
        log().warning(tag, QStringLiteral("VoiceCallService: rejected tone error: ") + jetztFehler());
    }
}

void VoiceCallService::_stopRingback()
{
    try {
        if (m_ringbackPlayer)
            m_ringbackPlayer->stoppen();
    } catch (...) {
    }
}

void VoiceCallService::_klingelStoppen()
{
    try {
        if (m_klingelPlayer)
            m_klingelPlayer->stoppen();
    } catch (...) {
    }
}

// ---- operations ----

bool VoiceCallService::_veraltet(const QPointer<VoiceCallService>& self, quint64 generation) const
{
    return !self || generation != m_generation;
}

// The local media and the peer connection, shared by placing and accepting a
// call; null when the call went stale meanwhile (what was made is released).
QCoro::Task<std::shared_ptr<RtcVerbindung>> VoiceCallService::_medienUndVerbindung(bool video, bool annehmen,
                                                                                  quint64 generation)
{
    QPointer<VoiceCallService> self(this);
    auto medien = _getLocalStream(video);
    auto strom = co_await medien;
    if (_veraltet(self, generation)) {
        _verwerfen(strom, nullptr);
        co_return std::shared_ptr<RtcVerbindung>();
    }
    m_localStream = strom;
    _applyAudioRoute();

    auto aufbau = _createPeerConnection();
    auto verbindung = co_await aufbau;
    if (_veraltet(self, generation)) {
        _verwerfen(nullptr, verbindung);
        co_return std::shared_ptr<RtcVerbindung>();
    }
    m_peerConnection = verbindung;
    _handlerSetzen(verbindung.get());
    _statistikStarten();
    _spurenHinzufuegen(annehmen);

    if (video) {
        auto caps = _applyBitrateCaps();
        co_await caps;
        if (_veraltet(self, generation))
            co_return std::shared_ptr<RtcVerbindung>();
    }
    co_return verbindung;
}

void VoiceCallService::_verwerfen(const std::shared_ptr<MedienStrom>& strom,
                                  const std::shared_ptr<RtcVerbindung>& verbindung)
{
    try {
        if (strom) {
            for (const auto& spur : strom->spuren())
                spur->beenden();
            strom->freigeben();
        }
        if (verbindung)
            verbindung->schliessen();
    } catch (...) {
        log().warning(tag, QStringLiteral("VoiceCallService: Freigabe eines Streams schlug fehl — er war schon weg: ") +
                               jetztFehler());
    }
}

void VoiceCallService::_spurenHinzufuegen(bool annehmen)
{
    const auto spuren = m_localStream->spuren();
    for (int i = 0; i < spuren.size(); ++i) {
        const auto& spur = spuren.at(i);
        m_peerConnection->spurHinzufuegen(spur, m_localStream);
        log().info(tag, (annehmen ? QStringLiteral("VoiceCallService: 📤 ACCEPT Track %1: kind=%2, enabled=%3, id=%4")
                                  : QStringLiteral("VoiceCallService: 📤 Track %1 added: kind=%2, enabled=%3, id=%4"))
                            .arg(QString::number(i), spur->art(), ja(spur->aktiv()), spur->id()));
    }
}

QCoro::Task<bool> VoiceCallService::startCall(qint64 conversationId, bool video)
{
    log().info(tag, QStringLiteral("VoiceCallService: startCall() - conv: %1, target: support")
                        .arg(QString::number(conversationId)));
    m_lastStartFailure.reset();
    if (m_callState != CallState::idle) {
        log().warning(tag, QStringLiteral("VoiceCallService: startCall() aborted - already in state: ") +
                               callStateName(m_callState));
        co_return false;
    }
    m_conversationId = conversationId;
    m_isVideoCall = video;
    m_isSpeakerOn = video;
    const quint64 generation = m_generation;
    QPointer<VoiceCallService> self(this);
    try {
        _setCallState(CallState::calling);

        auto aufbau = _medienUndVerbindung(video, false, generation);
        std::shared_ptr<RtcVerbindung> verbindung = co_await aufbau;
        if (!verbindung)
            co_return false;

        auto angebot = verbindung->angebotErstellen();
        SitzungsBeschreibung offer = co_await angebot;
        if (_veraltet(self, generation))
            co_return false;
        offer.sdp = _tuneOpus(offer.sdp);
        auto setzen = verbindung->lokaleBeschreibungSetzen(offer);
        co_await setzen;
        if (_veraltet(self, generation))
            co_return false;
        _logSdpSummary(QStringLiteral("caller-local-offer"), offer.sdp);

        _signal(Json{{"type", "call_offer"},
                     {"conversation_id", conversationId},
                     {"target_user_id", "support"},
                     {"sdp", json::s(offer.sdp)},
                     {"sdp_type", json::s(offer.type)}});
        co_return true;
    } catch (...) {
        if (_veraltet(self, generation))
            co_return false;
        const QString fehler = jetztFehler();
        if (m_lastStartFailure == CallStartFailure::micPermissionDenied)
            log().info(tag, QStringLiteral("VoiceCallService: startCall() ohne Mikrofon beendet"));
        else
            log().error(tag, QStringLiteral("VoiceCallService: startCall() error: ") + fehler);
        if (fehler.contains(QLatin1String("NICHT_ANGEMELDET")))
            m_lastStartFailure = CallStartFailure::notSignedIn;
        else if (fehler.contains(QLatin1String("TURN_")))
            m_lastStartFailure = CallStartFailure::turnUnavailable;
        else if (!m_lastStartFailure)
            m_lastStartFailure = CallStartFailure::unknown;
        endCall();
        co_return false;
    }
}

void VoiceCallService::handleIncomingCall(qint64 conversationId, const QString& callerId)
{
    log().info(tag, QStringLiteral("VoiceCallService: handleIncomingCall() - conv: %1, caller: %2")
                        .arg(QString::number(conversationId), callerId));
    if (m_callState != CallState::idle) {
        log().warning(tag, QStringLiteral("VoiceCallService: Already in call (%1), auto-rejecting with busy")
                               .arg(callStateName(m_callState)));
        _signal(Json{{"type", "call_reject"}, {"conversation_id", conversationId}, {"reason", "busy"}});
        return;
    }
    m_conversationId = conversationId;
    _setCallState(CallState::ringing);
    emit incomingCallStream(IncomingCall{});
}

QCoro::Task<bool> VoiceCallService::acceptCall(QString sdp, QString sdpType)
{
    if (m_callState != CallState::ringing) {
        log().warning(tag, QStringLiteral("VoiceCallService: acceptCall() aborted - wrong state: ") +
                               callStateName(m_callState));
        co_return false;
    }
    const quint64 generation = m_generation;
    QPointer<VoiceCallService> self(this);
    try {
        m_lastStartFailure.reset();
        _setCallState(CallState::connecting);
        // The desktop asks no microphone permission: it is always granted.

        const bool video = _offerSendsVideo(sdp);
        m_isVideoCall = video;
        m_isSpeakerOn = video;

        auto aufbau = _medienUndVerbindung(video, true, generation);
        std::shared_ptr<RtcVerbindung> verbindung = co_await aufbau;
        if (!verbindung)
            co_return false;

        auto entfernt = verbindung->entfernteBeschreibungSetzen(SitzungsBeschreibung{sdp, sdpType});
        co_await entfernt;
        if (_veraltet(self, generation))
            co_return false;
        m_remoteDescriptionSet = true;
        _logSdpSummary(QStringLiteral("callee-remote-offer"), sdp);

        auto wartende = _processQueuedIceCandidates();
        co_await wartende;
        if (_veraltet(self, generation))
            co_return false;

        auto antwort = verbindung->antwortErstellen();
        SitzungsBeschreibung answer = co_await antwort;
        if (_veraltet(self, generation))
            co_return false;
        answer.sdp = _tuneOpus(answer.sdp);
        auto setzen = verbindung->lokaleBeschreibungSetzen(answer);
        co_await setzen;
        if (_veraltet(self, generation))
            co_return false;
        _logSdpSummary(QStringLiteral("callee-local-answer"), answer.sdp);

        _signal(Json{{"type", "call_answer"},
                     {"conversation_id", *m_conversationId},
                     {"sdp", json::s(answer.sdp)},
                     {"sdp_type", json::s(answer.type)}});
        co_return true;
    } catch (...) {
        if (_veraltet(self, generation))
            co_return false;
        if (m_lastStartFailure == CallStartFailure::micPermissionDenied)
            log().info(tag, QStringLiteral("VoiceCallService: acceptCall() ohne Mikrofon beendet"));
        else
            log().error(tag, QStringLiteral("VoiceCallService: acceptCall() error: ") + jetztFehler());
        endCall();
        co_return false;
    }
}

void VoiceCallService::rejectCall()
{
    if (m_callState != CallState::ringing) {
        log().warning(tag, QStringLiteral("VoiceCallService: rejectCall() aborted - wrong state: ") +
                               callStateName(m_callState));
        return;
    }
    _signal(Json{{"type", "call_reject"},
                 {"conversation_id", m_conversationId ? Json(*m_conversationId) : Json()},
                 {"reason", "rejected"}});
    _cleanup();
}

void VoiceCallService::endCall()
{
    log().info(tag, QStringLiteral("VoiceCallService: endCall() - state: %1, conv: %2\n%3")
                        .arg(callStateName(m_callState), konv(m_conversationId),
                             aktuellerStapel(1).mid(0, 12).join(QLatin1Char('\n'))));
    if (m_callState == CallState::idle) {
        log().debug(tag, QStringLiteral("VoiceCallService: endCall() - already idle, nothing to do"));
        return;
    }
    _signal(Json{{"type", "call_end"}, {"conversation_id", m_conversationId ? Json(*m_conversationId) : Json()}});
    _cleanup();
}

QCoro::Task<> VoiceCallService::handleCallAnswer(QString sdp, QString sdpType)
{
    if (m_callState != CallState::calling) {
        log().warning(tag, QStringLiteral("VoiceCallService: handleCallAnswer() aborted - wrong state: ") +
                               callStateName(m_callState));
        co_return;
    }
    const quint64 generation = m_generation;
    QPointer<VoiceCallService> self(this);
    try {
        const auto verbindung = m_peerConnection;
        if (!verbindung)
            throw Fehler(QStringLiteral("no peer connection for the answer"));
        auto entfernt = verbindung->entfernteBeschreibungSetzen(SitzungsBeschreibung{sdp, sdpType});
        co_await entfernt;
        if (_veraltet(self, generation))
            co_return;
        m_remoteDescriptionSet = true;
        _logSdpSummary(QStringLiteral("caller-remote-answer"), sdp);
        auto wartende = _processQueuedIceCandidates();
        co_await wartende;
    } catch (...) {
        if (_veraltet(self, generation))
            co_return;
        log().error(tag, QStringLiteral("VoiceCallService: handleCallAnswer() error: ") + jetztFehler());
        endCall();
    }
}

void VoiceCallService::handleCallRejected(const QString& reason)
{
    if (m_callState != CallState::calling) {
        log().debug(tag, QStringLiteral("VoiceCallService: handleCallRejected() - not in calling state, ignoring"));
        return;
    }
    log().info(tag, QStringLiteral("VoiceCallService: call rejected (%1)").arg(reason));
    _playRejectedSound();
    _cleanup();
}

void VoiceCallService::handleCallEnded()
{
    _cleanup();
}

QCoro::Task<> VoiceCallService::handleIceCandidate(QString candidate, QString sdpMid, int sdpMLineIndex)
{
    const IceKandidat kandidat{candidate, sdpMid, sdpMLineIndex};
    if (!m_peerConnection) {
        log().warning(tag, QStringLiteral("VoiceCallService: ⚠️ handleIceCandidate() - NO PEER CONNECTION YET! Queuing candidate..."));
    } else if (m_remoteDescriptionSet && m_queuedRemoteCandidates.isEmpty()) {
        const auto verbindung = m_peerConnection;
        try {
            auto t = verbindung->kandidatHinzufuegen(kandidat);
            co_await t;
        } catch (...) {
            log().error(tag, QStringLiteral("VoiceCallService: ❌ ICE candidate error: ") + jetztFehler());
        }
        co_return;
    }
    // Also while queued ones are still being added: arrival order holds.
    m_queuedRemoteCandidates.append(kandidat);
    log().info(tag, QStringLiteral("VoiceCallService: 📦 ICE candidate queued (total: %1)")
                        .arg(m_queuedRemoteCandidates.size()));
}

void VoiceCallService::toggleMute()
{
    if (!m_localStream) {
        log().warning(tag, QStringLiteral("VoiceCallService: toggleMute() - no local stream"));
        return;
    }
    m_isMuted = !m_isMuted;
    for (const auto& spur : m_localStream->audioSpuren())
        spur->aktivSetzen(!m_isMuted);
}

void VoiceCallService::toggleSpeaker()
{
    m_isSpeakerOn = !m_isSpeakerOn;
    _applyAudioRoute();
}

void VoiceCallService::toggleCamera()
{
    if (!m_localStream || m_localStream->videoSpuren().isEmpty()) {
        log().warning(tag, QStringLiteral("VoiceCallService: toggleCamera() - no local video track"));
        return;
    }
    m_isCameraOff = !m_isCameraOff;
    for (const auto& spur : m_localStream->videoSpuren())
        spur->aktivSetzen(!m_isCameraOff);
}

QCoro::Task<> VoiceCallService::switchCamera()
{
    if (!m_localStream || m_localStream->videoSpuren().isEmpty()) {
        log().warning(tag, QStringLiteral("VoiceCallService: switchCamera() - no local video track"));
        co_return;
    }
    const auto spur = m_localStream->videoSpuren().first();
    try {
        auto t = m_rtc->kameraWechseln(spur);
        co_await t;
    } catch (...) {
        log().warning(tag, QStringLiteral("VoiceCallService: switchCamera failed: ") + jetztFehler());
    }
}

void VoiceCallService::_signal(const Json& signal)
{
    const auto typ = json::text(signal, "type").value_or(QString());
    const Json* gespraech = json::feld(signal, "conversation_id");
    if (!gespraech || gespraech->is_null()) {
        log().warning(tag, QStringLiteral("VoiceCallService: Signal %1 ohne Gespräch verworfen").arg(typ));
        return;
    }
    if (m_signalweg)
        m_signalweg(signal);
}

void VoiceCallService::_cleanup()
{
    ++m_generation;
    log().info(tag, QStringLiteral("VoiceCallService: _cleanup() - releasing WebRTC resources"));
    _statistikStoppen();

    m_medienWache->stop();
    m_medienPfadBestaetigt = false;
    m_wacheUnlesbar = false;
    m_lokaleKandidaten = 0;

    const auto lokal = std::exchange(m_localStream, nullptr);
    _verwerfen(lokal, nullptr);

    const auto fern = std::exchange(m_remoteStream, nullptr);
    if (fern) {
        try {
            fern->freigeben();
        } catch (...) {
            log().warning(tag, QStringLiteral("VoiceCallService: Freigabe eines Streams schlug fehl — er war schon weg: ") +
                                   jetztFehler());
        }
    }
    emit remoteStreamStream(nullptr);

    const auto verbindung = std::exchange(m_peerConnection, nullptr);
    _verwerfen(nullptr, verbindung);
    // Cleanup may run inside one of the connection's own signals: it goes only after that.
    if (verbindung)
        QMetaObject::invokeMethod(this, [verbindung] { Q_UNUSED(verbindung); }, Qt::QueuedConnection);

    m_queuedRemoteCandidates.clear();
    m_remoteDescriptionSet = false;
    m_conversationId.reset();
    m_isMuted = false;
    m_isSpeakerOn = false;
    m_isVideoCall = false;
    m_isCameraOff = false;

    _setCallState(CallState::idle);
    log().debug(tag, QStringLiteral("VoiceCallService: Cleanup completed, state reset to idle"));
}

// ---- media steps ----

QCoro::Task<std::shared_ptr<MedienStrom>> VoiceCallService::_getLocalStream(bool video)
{
    const quint64 generation = m_generation;
    QPointer<VoiceCallService> self(this);
    const QVariantMap ton{{QStringLiteral("echoCancellation"), true},
                          {QStringLiteral("noiseSuppression"), true},
                          {QStringLiteral("autoGainControl"), true}};
    QVariantMap vorgaben{{QStringLiteral("audio"), ton}, {QStringLiteral("video"), false}};
    if (video)
        vorgaben[QStringLiteral("video")] = QVariantMap{
            {QStringLiteral("facingMode"), QStringLiteral("user")},
            {QStringLiteral("width"), QVariantMap{{QStringLiteral("ideal"), 1920}}},
            {QStringLiteral("height"), QVariantMap{{QStringLiteral("ideal"), 1080}}},
            {QStringLiteral("frameRate"), QVariantMap{{QStringLiteral("ideal"), 60}}}};
    log().info(tag, QStringLiteral("VoiceCallService: 🎤 Requesting %1 access...")
                        .arg(video ? QStringLiteral("camera + microphone") : QStringLiteral("microphone")));

    std::shared_ptr<MedienStrom> strom;
    std::exception_ptr fehler;
    try {
        auto t = m_rtc->medienHolen(vorgaben);
        strom = co_await t;
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler && !video) {
        if (!_veraltet(self, generation)) {
            m_lastStartFailure = _classifyMediaError(fehler);
            _mikrofonFehlerVermerken(QStringLiteral("getUserMedia(audio) failed"), fehlerText(fehler));
        }
        std::rethrow_exception(fehler);
    }
    if (fehler) {
        if (self)
            log().warning(tag, QStringLiteral("VoiceCallService: getUserMedia(audio+video) failed, falling back to audio-only: ") +
                                   fehlerText(fehler));
        // A refused camera does not end the call: it goes on with the microphone only.
        vorgaben[QStringLiteral("video")] = false;
        std::exception_ptr zweiter;
        try {
            auto t = m_rtc->medienHolen(vorgaben);
            strom = co_await t;
        } catch (...) {
            zweiter = std::current_exception();
        }
        if (zweiter) {
            if (!_veraltet(self, generation)) {
                m_lastStartFailure = _classifyMediaError(zweiter);
                _mikrofonFehlerVermerken(QStringLiteral("audio-only fallback also failed"), fehlerText(zweiter));
            }
            std::rethrow_exception(zweiter);
        }
        co_return strom;
    }
    if (_veraltet(self, generation))
        co_return strom;
    for (const auto& spur : strom->spuren())
        log().info(tag, QStringLiteral("VoiceCallService: 🎤 Track kind=%1, label=%2, enabled=%3, muted=%4")
                            .arg(spur->art(), spur->bezeichnung(), ja(spur->aktiv()), ja(spur->stumm())));
    auto geraete = _geraeteProtokollieren();
    co_await geraete;
    co_return strom;
}

QCoro::Task<> VoiceCallService::_geraeteProtokollieren()
{
    QPointer<VoiceCallService> self(this);
    try {
        auto t = m_rtc->geraete();
        const QList<MedienGeraet> liste = co_await t;
        if (!self)
            co_return;
        int ein = 0, aus = 0, kamera = 0;
        for (const auto& g : liste) {
            ein += g.kind == QLatin1String("audioinput");
            aus += g.kind == QLatin1String("audiooutput");
            kamera += g.kind == QLatin1String("videoinput");
        }
        log().info(tag, QStringLiteral("VoiceCallService: Devices after permission — audio in: %1, audio out: %2, video in: %3")
                            .arg(QString::number(ein), QString::number(aus), QString::number(kamera)));
        for (const auto& g : liste)
            log().debug(tag, QStringLiteral("VoiceCallService: device kind=%1, label=%2, id=%3").arg(g.kind, g.label, g.deviceId));
    } catch (...) {
        if (self)
            log().debug(tag, QStringLiteral("VoiceCallService: device listing failed: %1 (non-fatal)").arg(jetztFehler()));
    }
}

CallStartFailure VoiceCallService::_classifyMediaError(std::exception_ptr fehler)
{
    const QString text = fehlerText(fehler);
    const auto enthaelt = [&text](std::initializer_list<const char*> woerter) {
        for (const char* w : woerter)
            if (text.contains(QLatin1String(w)))
                return true;
        return false;
    };
    if (enthaelt({"NotAllowedError", "PermissionDeniedError", "SecurityError", "PERMISSION_DENIED"}))
        return CallStartFailure::micPermissionDenied;
    if (enthaelt({"NotFoundError", "DevicesNotFoundError", "NotReadableError", "TrackStartError", "OverconstrainedError",
                  "ConstraintNotSatisfiedError"}))
        return CallStartFailure::micNotFound;
    return CallStartFailure::unknown;
}

void VoiceCallService::_mikrofonFehlerVermerken(const QString& schritt, const QString& fehler)
{
    const CallStartFailure art = m_lastStartFailure.value_or(CallStartFailure::unknown);
    const QString zeile = QStringLiteral("VoiceCallService: ❌ %1 [%2]: %3").arg(schritt, callStartFailureName(art), fehler);
    if (art == CallStartFailure::micPermissionDenied)
        log().warning(tag, zeile);
    else
        log().error(tag, zeile);
}

QCoro::Task<std::shared_ptr<RtcVerbindung>> VoiceCallService::_createPeerConnection()
{
    log().debug(tag, QStringLiteral("VoiceCallService: Creating RTCPeerConnection..."));
    auto abfrage = m_relais();
    const RelaisAuskunft relais = co_await abfrage;
    if (relais.iceServers.isEmpty())
        throw Fehler(relais.fehler.isEmpty() ? QStringLiteral("TURN_UNAVAILABLE") : relais.fehler);
    QVariantMap konfiguration{
        {QStringLiteral("iceServers"), relais.iceServers},
        {QStringLiteral("sdpSemantics"), QStringLiteral("unified-plan")},
        {QStringLiteral("iceTransportPolicy"), QStringLiteral("relay")},
        {QStringLiteral("bundlePolicy"), QStringLiteral("max-bundle")},
        {QStringLiteral("rtcpMuxPolicy"), QStringLiteral("require")},
    };
    auto erstellen = m_rtc->verbindungErstellen(konfiguration);
    auto verbindung = co_await erstellen;
    co_return verbindung;
}

void VoiceCallService::_handlerSetzen(RtcVerbindung* verbindung)
{
    connect(verbindung, &RtcVerbindung::kandidatGefunden, this,
            [this, verbindung](const IceKandidat& k) { _lokalerKandidat(verbindung, k); });
    connect(verbindung, &RtcVerbindung::sammelZustandGeaendert, this, [this, verbindung](const QString& zustand) {
        if (verbindung != m_peerConnection.get())
            return;
        log().info(tag, QStringLiteral("VoiceCallService: ✓ ICE Gathering State: ") + zustand);
        if (zustand == QLatin1String("complete") && m_lokaleKandidaten == 0) {
            auto t = _ohneKandidaten(verbindung);
            Q_UNUSED(t);
        }
    });
    connect(verbindung, &RtcVerbindung::iceZustandGeaendert, this, [this, verbindung](const QString& zustand) {
        if (verbindung != m_peerConnection.get())
            return;
        log().info(tag, QStringLiteral("VoiceCallService: ✓ ICE Connection State: ") + zustand);
        emit iceConnectionStateStream(zustand);
        if (zustand == QLatin1String("connected") || zustand == QLatin1String("completed"))
            _medienPfadBestaetigen(QStringLiteral("iceConnectionState=") + zustand);
        else if (zustand == QLatin1String("failed"))
            _anrufScheitern(CallStartFailure::noMediaPath);
    });
    connect(verbindung, &RtcVerbindung::verbindungsZustandGeaendert, this,
            [this, verbindung](const QString& zustand) { _verbindungsZustand(verbindung, zustand); });
    connect(verbindung, &RtcVerbindung::signalZustandGeaendert, this, [this, verbindung](const QString& zustand) {
        if (verbindung == m_peerConnection.get())
            log().info(tag, QStringLiteral("VoiceCallService: ✓ Signaling State: ") + zustand);
    });
    connect(verbindung, &RtcVerbindung::spurEingetroffen, this,
            [this, verbindung](const SpurEreignis& e) { _spurEingetroffen(verbindung, e); });
}

void VoiceCallService::_lokalerKandidat(RtcVerbindung* verbindung, const IceKandidat& kandidat)
{
    if (kandidat.candidate.isEmpty()) {
        log().debug(tag, QStringLiteral("VoiceCallService: onIceCandidate with null candidate (gathering complete)"));
        return;
    }
    if (verbindung != m_peerConnection.get() || !m_conversationId) {
        log().info(tag, QStringLiteral("VoiceCallService: ➤ ICE-Kandidat nach Anrufende verworfen"));
        return;
    }
    ++m_lokaleKandidaten;
    log().info(tag, QStringLiteral("VoiceCallService: ➤ Generated local ICE candidate #%1 (mid: %2, index: %3)")
                        .arg(QString::number(m_lokaleKandidaten), kandidat.sdpMid.value_or(QStringLiteral("null")),
                             kandidat.sdpMLineIndex ? QString::number(*kandidat.sdpMLineIndex) : QStringLiteral("null")));
    // Logs are uploaded: the addresses stay on the device.
    log().debug(tag, kandidatOhneAdressen(kandidat.candidate));
    _signal(Json{{"type", "ice_candidate"},
                 {"conversation_id", *m_conversationId},
                 {"candidate", json::s(kandidat.candidate)},
                 {"sdp_mid", kandidat.sdpMid ? Json(json::s(*kandidat.sdpMid)) : Json()},
                 {"sdp_mline_index", kandidat.sdpMLineIndex ? Json(*kandidat.sdpMLineIndex) : Json()}});
}

void VoiceCallService::_verbindungsZustand(RtcVerbindung* verbindung, const QString& zustand)
{
    if (verbindung != m_peerConnection.get())
        return;
    log().info(tag, QStringLiteral("VoiceCallService: ✓✓✓ RTCPeerConnection State: %1 ✓✓✓").arg(zustand));
    const bool getrennt = zustand == QLatin1String("disconnected");
    if (zustand == QLatin1String("new")) {
        log().debug(tag, QStringLiteral("VoiceCallService: Connection state: new"));
    } else if (zustand == QLatin1String("connecting")) {
        log().info(tag, QStringLiteral("VoiceCallService: Connection state: connecting"));
    } else if (zustand == QLatin1String("connected")) {
        _medienPfadBestaetigen(QStringLiteral("peerConnectionState=connected"));
    } else if (getrennt || zustand == QLatin1String("failed")) {
        const QString lage = QStringLiteral(" (state %1, conv %2, local=%3, remote=%4)")
                                 .arg(callStateName(m_callState), konv(m_conversationId), ja(bool(m_localStream)),
                                      ja(bool(m_remoteStream)));
        if (getrennt) {
            log().warning(tag, QStringLiteral("VoiceCallService: 🚨🚨🚨 Connection state: DISCONNECTED - AUTO-ENDING CALL!") + lage);
        } else {
            log().error(tag, QStringLiteral("VoiceCallService: ❌❌❌ Connection state: FAILED - AUTO-ENDING CALL!") + lage);
            log().error(tag, QStringLiteral("VoiceCallService: ❌ This usually means ICE connection could not be established!"));
        }
        if (m_conversationId)
            _signal(Json{{"type", "call_end"}, {"conversation_id", *m_conversationId}});
        _cleanup();
    } else if (zustand == QLatin1String("closed")) {
        log().debug(tag, QStringLiteral("VoiceCallService: Connection state: closed"));
    } else {
        log().warning(tag, QStringLiteral("VoiceCallService: Connection state: UNKNOWN (%1)").arg(zustand));
    }
}

void VoiceCallService::_spurEingetroffen(RtcVerbindung* verbindung, const SpurEreignis& e)
{
    if (verbindung != m_peerConnection.get() || !e.spur)
        return;
    log().info(tag, QStringLiteral("VoiceCallService: onTrack kind=%1, enabled=%2, id=%3, muted=%4, streams=%5")
                        .arg(e.spur->art(), ja(e.spur->aktiv()), e.spur->id(), ja(e.spur->stumm()),
                             QString::number(e.stroeme.size())));
    if (e.stroeme.isEmpty()) {
        log().warning(tag, QStringLiteral("VoiceCallService: ⚠️⚠️⚠️ onTrack event but NO STREAMS! This is abnormal!"));
        return;
    }
    m_remoteStream = e.stroeme.first();
    emit remoteStreamStream(m_remoteStream);
    log().info(tag, QStringLiteral("VoiceCallService: remote stream published (state stays %1 until ICE confirms a media path)")
                        .arg(callStateName(m_callState)));
}

QCoro::Task<> VoiceCallService::_ohneKandidaten(RtcVerbindung* verbindung)
{
    const auto gehalten = m_peerConnection;  // keeps the connection alive while it is read
    QPointer<VoiceCallService> self(this);
    std::optional<QString> sdp;
    try {
        auto t = verbindung->lokaleBeschreibung();
        const auto beschreibung = co_await t;
        if (beschreibung)
            sdp = beschreibung->sdp;
    } catch (...) {
        if (self)
            log().warning(tag, QStringLiteral("VoiceCallService: lokale Beschreibung nicht lesbar: ") + jetztFehler());
    }
    if (!self)
        co_return;
    const bool relay = sdpHatRelayKandidaten(sdp);
    const bool aktuell = verbindung == m_peerConnection.get();
    const bool laeuft = m_callState != CallState::idle;
    if (!relay && aktuell && laeuft) {
        log().error(tag, QStringLiteral("VoiceCallService: ❌ kein eigener Relay-Kandidat — weder ein Rueckruf noch einer in der lokalen Beschreibung"));
        _anrufScheitern(CallStartFailure::turnUnavailable);
    } else {
        log().warning(tag, QStringLiteral("VoiceCallService: ⚠ Zaehler sagt 0, aber kein Abbruch (sdp-relay=%1, aktuell=%2, laeuft=%3)")
                               .arg(ja(relay), ja(aktuell), ja(laeuft)));
    }
}

QCoro::Task<> VoiceCallService::_processQueuedIceCandidates()
{
    _medienWacheStellen();
    if (m_queuedRemoteCandidates.isEmpty()) {
        log().debug(tag, QStringLiteral("VoiceCallService: No queued ICE candidates to process"));
        co_return;
    }
    log().info(tag, QStringLiteral("VoiceCallService: ⚡ Processing %1 queued ICE candidates")
                        .arg(m_queuedRemoteCandidates.size()));
    const quint64 generation = m_generation;
    QPointer<VoiceCallService> self(this);
    const auto verbindung = m_peerConnection;
    // Candidates arriving meanwhile join the queue's end, so the order holds.
    while (!m_queuedRemoteCandidates.isEmpty()) {
        const IceKandidat kandidat = m_queuedRemoteCandidates.first();
        try {
            auto t = verbindung->kandidatHinzufuegen(kandidat);
            co_await t;
        } catch (...) {
            if (!_veraltet(self, generation))
                log().error(tag, QStringLiteral("VoiceCallService: ❌ Error adding queued candidate: ") + jetztFehler());
        }
        if (_veraltet(self, generation))
            co_return;
        m_queuedRemoteCandidates.removeFirst();
    }
    log().info(tag, QStringLiteral("VoiceCallService: ✅ All queued ICE candidates processed"));
}

QCoro::Task<> VoiceCallService::_applyBitrateCaps()
{
    const auto verbindung = m_peerConnection;
    if (!verbindung)
        co_return;
    QPointer<VoiceCallService> self(this);
    try {
        for (const auto& sender : verbindung->sender()) {
            const auto spur = sender->spur();
            if (!spur)
                continue;
            const bool bild = spur->art() == QLatin1String("video");
            if (!bild && spur->art() != QLatin1String("audio"))
                continue;
            const qint64 bitrate = bild ? videoBitrate : audioBitrate;
            SenderParameter parameter = sender->parameter();
            if (parameter.encodings.isEmpty()) {
                SenderKodierung k;
                k.active = true;
                k.maxBitrate = bitrate;
                if (bild)
                    k.maxFramerate = videoBildrate;
                k.numTemporalLayers = 1;
                k.scaleResolutionDownBy = 1.0;
                k.priority = QStringLiteral("low");
                parameter.encodings = {k};
            } else {
                for (auto& k : parameter.encodings) {
                    k.maxBitrate = bitrate;
                    if (bild)
                        k.maxFramerate = videoBildrate;
                }
            }
            auto setzen = sender->parameterSetzen(parameter);
            co_await setzen;
            if (!self)
                co_return;
            log().info(tag, QStringLiteral("VoiceCallService: 🎚️ %1 bitrate cap applied")
                                .arg(bild ? QStringLiteral("Video ~8 Mbps @60fps") : QStringLiteral("Audio 64 kbps")));
        }
    } catch (...) {
        if (self)
            log().warning(tag, QStringLiteral("VoiceCallService: _applyBitrateCaps failed: ") + jetztFehler());
    }
}

void VoiceCallService::_statistikStarten()
{
    m_statsTimer->stop();
    m_statsTimer->setEinmalig(false);
    m_statsTimer->start(statistikMs);
}

void VoiceCallService::_statistikStoppen()
{
    m_statsTimer->stop();
    m_connectedAt = QDateTime();
    m_gueteBasis = false;
    m_paketeEmpfangen = 0;
    m_paketeVerloren = 0;
    if (m_anrufGuete != 0) {
        m_anrufGuete = 0;
        emit anrufGueteGeaendert(0);
    }
}

QCoro::Task<> VoiceCallService::_statistikLesen()
{
    const auto verbindung = m_peerConnection;
    if (!verbindung)
        co_return;
    const quint64 generation = m_generation;
    QPointer<VoiceCallService> self(this);
    QList<StatistikEintrag> bericht;
    try {
        auto t = verbindung->statistik();
        bericht = co_await t;
    } catch (...) {
        if (self)
            log().warning(statTag, QStringLiteral("VoiceCallService: getStats logging error: ") + jetztFehler());
        co_return;
    }
    if (_veraltet(self, generation) || verbindung != m_peerConnection)
        co_return;
    for (const auto& e : bericht) {
        const QVariantMap& w = e.werte;
        const QString art = w.contains(QStringLiteral("kind")) ? w.value(QStringLiteral("kind")).toString()
                                                               : w.value(QStringLiteral("mediaType")).toString();
        if (e.type == QLatin1String("candidate-pair")) {
            log().info(statTag, QStringLiteral("[PAIR] state=%1 nominated=%2 sent=%3 recv=%4 L=%5 R=%6")
                                    .arg(zahlText(w, "state"), zahlText(w, "nominated"), zahlText(w, "bytesSent"),
                                         zahlText(w, "bytesReceived"), zahlText(w, "localCandidateId"),
                                         zahlText(w, "remoteCandidateId")));
            const qint64 empfangen = w.value(QStringLiteral("bytesReceived")).toLongLong();
            if (w.value(QStringLiteral("state")).toString() == QLatin1String("succeeded") && empfangen > 0)
                _medienPfadBestaetigen(QStringLiteral("candidate-pair succeeded (%1 B received)").arg(empfangen));
        } else if (e.type == QLatin1String("local-candidate") || e.type == QLatin1String("remote-candidate")) {
            log().info(statTag, QStringLiteral("[CAND] %1 %2 %3")
                                    .arg(e.type, zahlText(w, "candidateType"), zahlText(w, "protocol")));
        } else if (e.type == QLatin1String("outbound-rtp")) {
            log().info(statTag, QStringLiteral("[OUT-RTP] kind=%1 bytesSent=%2 framesEncoded=%3 %4x%5")
                                    .arg(art, zahlText(w, "bytesSent"), zahlText(w, "framesEncoded"),
                                         zahlText(w, "frameWidth"), zahlText(w, "frameHeight")));
        } else if (e.type == QLatin1String("inbound-rtp")) {
            log().info(statTag, QStringLiteral("[IN-RTP] kind=%1 bytesRecv=%2 framesDecoded=%3")
                                    .arg(art, zahlText(w, "bytesReceived"), zahlText(w, "framesDecoded")));
            if (art == QLatin1String("audio"))
                _gueteFortschreiben(w);
        }
        // A confirmation may have ended nothing, but a failure could: stop reading then.
        if (_veraltet(self, generation))
            co_return;
    }
}

void VoiceCallService::_gueteFortschreiben(const QVariantMap& werte)
{
    const auto rein = zahlWert(werte.value(QStringLiteral("packetsReceived")));
    const auto weg = zahlWert(werte.value(QStringLiteral("packetsLost")));
    if (!rein || !weg)
        return;
    const qint64 empfangen = qint64(*rein);
    const qint64 verloren = qint64(*weg);
    const double jitter = zahlWert(werte.value(QStringLiteral("jitter"))).value_or(0.0);
    if (!m_gueteBasis) {
        m_gueteBasis = true;
        m_paketeEmpfangen = empfangen;
        m_paketeVerloren = verloren;
        return;
    }
    const auto kappen = [](qint64 v) { return int(std::clamp<qint64>(v, INT_MIN, INT_MAX)); };
    const int stufe = anrufGueteStufe(kappen(empfangen - m_paketeEmpfangen), kappen(verloren - m_paketeVerloren),
                                      jitter * 1000.0);
    m_paketeEmpfangen = empfangen;
    m_paketeVerloren = verloren;
    if (stufe != m_anrufGuete) {
        m_anrufGuete = stufe;
        emit anrufGueteGeaendert(stufe);
    }
}

void VoiceCallService::_medienWacheStellen()
{
    m_medienWache->stop();
    m_wacheUnlesbar = false;
    if (!m_medienPfadBestaetigt)
        m_medienWache->start(medienWacheMs);
}

QCoro::Task<> VoiceCallService::_medienWacheAbgelaufen(quint64 generation)
{
    QPointer<VoiceCallService> self(this);
    if (_veraltet(self, generation) || m_medienPfadBestaetigt || m_callState == CallState::idle)
        co_return;
    auto t = _bytesLesen();
    const std::optional<bool> geflossen = co_await t;
    if (_veraltet(self, generation) || m_medienPfadBestaetigt || m_callState == CallState::idle)
        co_return;
    // Unreadable statistics prove nothing: the call stays unconfirmed and is checked once more.
    if (!geflossen && !m_wacheUnlesbar) {
        m_wacheUnlesbar = true;
        log().warning(tag, QStringLiteral("VoiceCallService: watchdog could not read the statistics — media path "
                                          "still unconfirmed, checking again in %1s")
                               .arg(QString::number(medienWacheMs / 1000)));
        m_medienWache->start(medienWacheMs);
        co_return;
    }
    if (!geflossen) {
        log().error(tag, QStringLiteral("VoiceCallService: ❌ statistics unreadable twice, no media path seen "
                                        "(local candidates sent=%1) — ending call")
                             .arg(QString::number(m_lokaleKandidaten)));
        _anrufScheitern(m_lokaleKandidaten > 0 ? CallStartFailure::noMediaPath : CallStartFailure::turnUnavailable);
        co_return;
    }
    if (*geflossen) {
        _medienPfadBestaetigen(QStringLiteral("watchdog re-check found flowing bytes"));
        co_return;
    }
    log().error(tag, QStringLiteral("VoiceCallService: ❌ no media path after %1s (local candidates sent=%2) — ending call")
                         .arg(QString::number(medienWacheMs / 1000), QString::number(m_lokaleKandidaten)));
    _anrufScheitern(m_lokaleKandidaten > 0 ? CallStartFailure::noMediaPath : CallStartFailure::turnUnavailable);
}

QCoro::Task<bool> VoiceCallService::_bytesGeflossen()
{
    auto t = _bytesLesen();
    const std::optional<bool> geflossen = co_await t;
    co_return geflossen.value_or(true);
}

QCoro::Task<std::optional<bool>> VoiceCallService::_bytesLesen()
{
    const auto verbindung = m_peerConnection;
    if (!verbindung)
        co_return false;
    QPointer<VoiceCallService> self(this);
    try {
        auto t = verbindung->statistik();
        const auto bericht = co_await t;
        for (const auto& eintrag : bericht) {
            if (eintrag.type == QLatin1String("candidate-pair") &&
                eintrag.werte.value(QStringLiteral("bytesReceived")).toLongLong() > 0)
                co_return true;
        }
        co_return false;
    } catch (...) {
        if (self)
            log().warning(tag, QStringLiteral("VoiceCallService: watchdog getStats failed: ") + jetztFehler());
        co_return std::nullopt;
    }
}

void VoiceCallService::_medienPfadBestaetigen(const QString& quelle)
{
    if (m_medienPfadBestaetigt)
        return;
    m_medienPfadBestaetigt = true;
    m_medienWache->stop();
    log().info(tag, QStringLiteral("VoiceCallService: ★★★ media path confirmed via ") + quelle);
    if (m_callState == CallState::connecting || m_callState == CallState::calling) {
        m_connectedAt = Uhr::jetzt();
        _setCallState(CallState::inCall);
        _applyAudioRoute();
    }
}

void VoiceCallService::_anrufScheitern(CallStartFailure failure)
{
    if (m_callState == CallState::idle)
        return;
    log().warning(tag, QStringLiteral("VoiceCallService: call failed: ") + callStartFailureName(failure));
    emit callFailureStream(failure);
    if (m_conversationId)
        _signal(Json{{"type", "call_end"}, {"conversation_id", *m_conversationId}});
    _cleanup();
}

} // namespace norvana
