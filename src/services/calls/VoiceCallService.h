#pragma once

#include "services/platform/rtc/RtcTypen.h"
#include "utils/BeiBedarf.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

class ChatService;
class MedienStrom;
class RtcSchicht;
class RtcVerbindung;
class Toene;
class Tonspieler;
class Zeitgeber;
struct SpurEreignis;

// Declaration order is part of the logs' meaning.
enum class CallState { idle, calling, ringing, connecting, inCall };
enum class CallStartFailure { micPermissionDenied, micNotFound, turnUnavailable, notSignedIn, noMediaPath, unknown };

// "CallState.inCall", "CallStartFailure.unknown".
QString callStateName(CallState state);
QString callStartFailureName(CallStartFailure failure);

struct IncomingCall {
};

// The relay servers for one call: the "iceServers" entries, or an empty
// list and the code of the failure ("NICHT_ANGEMELDET", "TURN_...").
struct RelaisAuskunft {
    QVariantList iceServers;
    QString fehler;
};
using Relaisquelle = std::function<QCoro::Task<RelaisAuskunft>()>;
// Hands one signalling map of a call to the live channel.
using Signalweg = std::function<void(const Json&)>;

// The candidate text with its addresses masked, for logs that leave the device.
QString kandidatOhneAdressen(const QString& kandidat);

// Runs every voice and video call with the association's support staff: the
// state machine, the media streams, the relay-only peer connection, the tones
// and the signalling over the live channel. Everything runs on the UI thread;
// a call that ends while one of its steps waits is noticed by its generation.
// Reached through Dienste::hole<VoiceCallService>().
class VoiceCallService : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 medienWacheMs = 20000;
    static constexpr qint64 statistikMs = 3000;
    static constexpr qint64 videoBitrate = 8000000;
    static constexpr qint64 audioBitrate = 64000;
    static constexpr double videoBildrate = 60;

    static std::unique_ptr<VoiceCallService> standard();
    // The program's way of the signals: kanal's live channel while kanal exists.
    static Signalweg ueberLiveKanal(ChatService* kanal);
    // kanal: its answer, rejection, busy, candidate and call-end frames reach the current call (may be null).
    // relais: the relay servers for each new peer connection.
    // signalweg: where the call's signals go (the program's: the live channel); empty drops them.
    VoiceCallService(ChatService* kanal, BeiBedarf<RtcSchicht> rtc, BeiBedarf<Toene> toene, Relaisquelle relais,
                     Signalweg signalweg = {}, QObject* parent = nullptr);
    ~VoiceCallService() override;

    CallState callState() const { return m_callState; }
    std::optional<qint64> conversationId() const { return m_conversationId; }
    bool isMuted() const { return m_isMuted; }
    bool isSpeakerOn() const { return m_isSpeakerOn; }
    bool isVideoCall() const { return m_isVideoCall; }
    bool isCameraOff() const { return m_isCameraOff; }
    const std::shared_ptr<MedienStrom>& localStream() const { return m_localStream; }
    const std::shared_ptr<MedienStrom>& remoteStream() const { return m_remoteStream; }
    std::optional<CallStartFailure> lastStartFailure() const { return m_lastStartFailure; }
    // Null until the media path is confirmed.
    QDateTime connectedAt() const { return m_connectedAt; }
    // 0..3; anrufGueteGeaendert tells of each change.
    int anrufGuete() const { return m_anrufGuete; }
    // Id of the first local video track; empty when the camera is off or there is none.
    QString eigeneVideoSpur() const;
    QString fernVideoSpur() const;
    int wartendeKandidaten() const { return int(m_queuedRemoteCandidates.size()); }

    // Window in front while ringing, released otherwise.
    void setzeFensterHaken(std::function<void()> klingelnAn, std::function<void()> klingelnAus);

    // true once the offer was handed to the signal sender.
    QCoro::Task<bool> startCall(qint64 conversationId, bool video = false);
    // Idle: ring. Otherwise the new call is rejected as busy.
    void handleIncomingCall(qint64 conversationId, const QString& callerId);
    // true once the answer was handed to the signal sender.
    QCoro::Task<bool> acceptCall(QString sdp, QString sdpType);
    void rejectCall();
    void endCall();
    QCoro::Task<> handleCallAnswer(QString sdp, QString sdpType);
    void handleCallRejected(const QString& reason);
    void handleCallEnded();
    QCoro::Task<> handleIceCandidate(QString candidate, QString sdpMid, int sdpMLineIndex);
    void toggleMute();
    void toggleSpeaker();
    void toggleCamera();
    QCoro::Task<> switchCamera();

signals:
    void callStateStream(norvana::CallState state);
    // Null when the remote stream is gone.
    void remoteStreamStream(std::shared_ptr<norvana::MedienStrom> strom);
    void incomingCallStream(const norvana::IncomingCall& anruf);
    void iceConnectionStateStream(const QString& state);
    // Failures after the start.
    void callFailureStream(norvana::CallStartFailure failure);
    void anrufGueteGeaendert(int guete);

private:
    void _setCallState(CallState state);
    void _updateRingSound(CallState state);
    void _playRingback();
    void _stopRingback();
    void _klingelSpielen();
    void _klingelStoppen();
    void _playRejectedSound();
    void _signal(const Json& signal);
    void _cleanup();
    void _applyAudioRoute() {}
    bool _veraltet(const QPointer<VoiceCallService>& self, quint64 generation) const;
    void _verwerfen(const std::shared_ptr<MedienStrom>& strom, const std::shared_ptr<RtcVerbindung>& verbindung);
    void _spurenHinzufuegen(bool annehmen);

    QCoro::Task<std::shared_ptr<MedienStrom>> _getLocalStream(bool video);
    static CallStartFailure _classifyMediaError(std::exception_ptr fehler);
    void _mikrofonFehlerVermerken(const QString& schritt, const QString& fehler);
    QCoro::Task<> _geraeteProtokollieren();
    QCoro::Task<std::shared_ptr<RtcVerbindung>> _createPeerConnection();
    QCoro::Task<std::shared_ptr<RtcVerbindung>> _medienUndVerbindung(bool video, bool annehmen, quint64 generation);
    void _handlerSetzen(RtcVerbindung* verbindung);
    QCoro::Task<> _processQueuedIceCandidates();
    QCoro::Task<> _applyBitrateCaps();
    void _statistikStarten();
    void _statistikStoppen();
    QCoro::Task<> _statistikLesen();
    void _gueteFortschreiben(const QVariantMap& werte);
    void _medienWacheStellen();
    QCoro::Task<> _medienWacheAbgelaufen(quint64 generation);
    QCoro::Task<bool> _bytesGeflossen();
    // None when the statistics cannot be read.
    QCoro::Task<std::optional<bool>> _bytesLesen();
    QCoro::Task<> _ohneKandidaten(RtcVerbindung* verbindung);
    void _medienPfadBestaetigen(const QString& quelle);
    void _anrufScheitern(CallStartFailure failure);
    void _lokalerKandidat(RtcVerbindung* verbindung, const IceKandidat& kandidat);
    void _verbindungsZustand(RtcVerbindung* verbindung, const QString& zustand);
    void _spurEingetroffen(RtcVerbindung* verbindung, const SpurEreignis& ereignis);

    BeiBedarf<RtcSchicht> m_rtc;
    BeiBedarf<Toene> m_toene;
    Relaisquelle m_relais;
    Signalweg m_signalweg;
    std::function<void()> m_klingelnAn;
    std::function<void()> m_klingelnAus;

    CallState m_callState = CallState::idle;
    std::optional<qint64> m_conversationId;
    bool m_isMuted = false;
    bool m_isSpeakerOn = false;
    bool m_isVideoCall = false;
    bool m_isCameraOff = false;
    std::shared_ptr<MedienStrom> m_localStream;
    std::shared_ptr<MedienStrom> m_remoteStream;
    std::optional<CallStartFailure> m_lastStartFailure;
    QDateTime m_connectedAt;
    int m_anrufGuete = 0;

    std::shared_ptr<RtcVerbindung> m_peerConnection;
    QList<IceKandidat> m_queuedRemoteCandidates;
    bool m_remoteDescriptionSet = false;
    std::unique_ptr<Zeitgeber> m_medienWache;
    bool m_medienPfadBestaetigt = false;
    // The watchdog found the statistics unreadable once and checks again.
    bool m_wacheUnlesbar = false;
    int m_lokaleKandidaten = 0;
    std::unique_ptr<Zeitgeber> m_statsTimer;
    bool m_gueteBasis = false;
    qint64 m_paketeEmpfangen = 0;
    qint64 m_paketeVerloren = 0;
    // Counts every cleanup: a step that finds another generation after a wait gives up.
    quint64 m_generation = 0;

    std::unique_ptr<Tonspieler> m_ringbackPlayer;
    std::unique_ptr<Tonspieler> m_klingelPlayer;
    std::unique_ptr<Tonspieler> m_rejectedPlayer;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::CallState)
Q_DECLARE_METATYPE(norvana::CallStartFailure)
