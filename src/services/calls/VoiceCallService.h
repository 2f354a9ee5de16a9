#pragma once

#include "utils/Json.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

// Declaration order is part of the logs' meaning.
enum class CallState { idle, calling, ringing, connecting, inCall };
enum class CallStartFailure { micPermissionDenied, micNotFound, turnUnavailable, notSignedIn, noMediaPath, unknown };

// "CallState.inCall".
QString callStateName(CallState state);

// Stands in for the call service until calls are built: the same names and
// states, the signalling over the signal sender, but no media. A call is
// connected as soon as the answer arrives. Reached through
// Dienste::hole<VoiceCallService>().
class VoiceCallService : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<VoiceCallService> standard();
    explicit VoiceCallService(QObject* parent = nullptr);
    ~VoiceCallService() override;

    CallState callState() const { return m_callState; }
    std::optional<qint64> conversationId() const { return m_conversationId; }
    bool isMuted() const { return m_isMuted; }
    bool isSpeakerOn() const { return m_isSpeakerOn; }
    bool isVideoCall() const { return m_isVideoCall; }
    std::optional<CallStartFailure> lastStartFailure() const { return m_lastStartFailure; }

    // Hands one signalling map to the live channel; while empty, a start fails as not signed in.
    std::function<void(const Json&)> signalSender;

    // true once the offer was handed to the signal sender.
    QCoro::Task<bool> startCall(qint64 conversationId, bool video = false);
    void endCall();
    QCoro::Task<> handleCallAnswer(QString sdp, QString sdpType);
    void handleCallRejected(const QString& reason);
    void handleCallEnded();
    void toggleMute();
    void toggleSpeaker();

signals:
    void callStateStream(norvana::CallState state);
    // Failures after the start.
    void callFailureStream(norvana::CallStartFailure failure);

private:
    void _setCallState(CallState state);
    void _cleanup();

    CallState m_callState = CallState::idle;
    std::optional<qint64> m_conversationId;
    bool m_isMuted = false;
    bool m_isSpeakerOn = false;
    bool m_isVideoCall = false;
    std::optional<CallStartFailure> m_lastStartFailure;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::CallState)
Q_DECLARE_METATYPE(norvana::CallStartFailure)
