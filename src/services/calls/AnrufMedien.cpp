#include "services/calls/VoiceCallService.h"
#include "services/calls/VoiceCallServiceIntern.h"

#include "services/Dienste.h"
#include "services/platform/rtc/MedienStrom.h"
#include "services/platform/rtc/RtcSchicht.h"
#include "services/platform/rtc/RtcVerbindung.h"
#include "utils/calls/AnrufGuete.h"
#include "utils/Fehler.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace norvana {

using namespace anrufintern;

namespace {

const QString statTag = QStringLiteral("ICESTAT");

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

} // namespace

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
        vorgaben[QStringLiteral("video")] =
            QVariantMap{{QStringLiteral("facingMode"), QStringLiteral("user")},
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
            log().warning(
                tag, QStringLiteral("VoiceCallService: getUserMedia(audio+video) failed, falling back to audio-only: ")
                         + fehlerText(fehler));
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
        log().info(tag, QStringLiteral(
                            "VoiceCallService: Devices after permission — audio in: %1, audio out: %2, video in: %3")
                            .arg(QString::number(ein), QString::number(aus), QString::number(kamera)));
        for (const auto& g : liste)
            log().debug(
                tag,
                QStringLiteral("VoiceCallService: device kind=%1, label=%2, id=%3").arg(g.kind, g.label, g.deviceId));
    } catch (...) {
        if (self)
            log().debug(tag,
                        QStringLiteral("VoiceCallService: device listing failed: %1 (non-fatal)").arg(jetztFehler()));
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
    if (enthaelt({"NotFoundError", "DevicesNotFoundError", "NotReadableError", "TrackStartError",
                  "OverconstrainedError", "ConstraintNotSatisfiedError"}))
        return CallStartFailure::micNotFound;
    return CallStartFailure::unknown;
}

void VoiceCallService::_mikrofonFehlerVermerken(const QString& schritt, const QString& fehler)
{
    const CallStartFailure art = m_lastStartFailure.value_or(CallStartFailure::unknown);
    const QString zeile =
        QStringLiteral("VoiceCallService: ❌ %1 [%2]: %3").arg(schritt, callStartFailureName(art), fehler);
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
            log().warning(
                tag, QStringLiteral("VoiceCallService: 🚨🚨🚨 Connection state: DISCONNECTED - AUTO-ENDING CALL!") + lage);
        } else {
            log().error(tag,
                        QStringLiteral("VoiceCallService: ❌❌❌ Connection state: FAILED - AUTO-ENDING CALL!") + lage);
            log().error(
                tag, QStringLiteral("VoiceCallService: ❌ This usually means ICE connection could not be established!"));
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
        log().warning(tag, QStringLiteral(
                               "VoiceCallService: ⚠️⚠️⚠️ onTrack event but NO STREAMS! This is abnormal!"));
        return;
    }
    m_remoteStream = e.stroeme.first();
    emit remoteStreamStream(m_remoteStream);
    log().info(tag, QStringLiteral(
                        "VoiceCallService: remote stream published (state stays %1 until ICE confirms a media path)")
                        .arg(callStateName(m_callState)));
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
            log().info(
                statTag,
                QStringLiteral("[CAND] %1 %2 %3").arg(e.type, zahlText(w, "candidateType"), zahlText(w, "protocol")));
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
    const int stufe =
        anrufGueteStufe(kappen(empfangen - m_paketeEmpfangen), kappen(verloren - m_paketeVerloren), jitter * 1000.0);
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
    log().error(tag,
                QStringLiteral("VoiceCallService: ❌ no media path after %1s (local candidates sent=%2) — ending call")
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
            if (eintrag.type == QLatin1String("candidate-pair")
                && eintrag.werte.value(QStringLiteral("bytesReceived")).toLongLong() > 0)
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

} // namespace norvana
