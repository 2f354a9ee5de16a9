#include "services/calls/VoiceCallService.h"
#include "services/calls/VoiceCallServiceIntern.h"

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
#include "utils/Fehler.h"
#include "utils/Stapel.h"
#include "utils/Zeitgeber.h"

namespace norvana {

using namespace anrufintern;

namespace {

const QString ringbackAsset = QStringLiteral("assets/sounds/ringback.wav");
const QString rejectedAsset = QStringLiteral("assets/sounds/rejected.wav");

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
