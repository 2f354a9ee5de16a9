#include "services/calls/VoiceCallService.h"

#include "services/Dienste.h"
#include "services/telemetry/LoggerService.h"

namespace norvana {

namespace {

const QString tag = QStringLiteral("CALL");

} // namespace

QString callStateName(CallState state)
{
    switch (state) {
    case CallState::idle:
        return QStringLiteral("CallState.idle");
    case CallState::calling:
        return QStringLiteral("CallState.calling");
    case CallState::ringing:
        return QStringLiteral("CallState.ringing");
    case CallState::connecting:
        return QStringLiteral("CallState.connecting");
    case CallState::inCall:
        return QStringLiteral("CallState.inCall");
    }
    return {};
}

std::unique_ptr<VoiceCallService> VoiceCallService::standard()
{
    return std::make_unique<VoiceCallService>();
}

VoiceCallService::VoiceCallService(QObject* parent) : QObject(parent) {}

VoiceCallService::~VoiceCallService() = default;

QCoro::Task<bool> VoiceCallService::startCall(qint64 conversationId, bool video)
{
    if (m_callState != CallState::idle)
        co_return false;
    m_lastStartFailure.reset();
    if (!signalSender) {
        m_lastStartFailure = CallStartFailure::notSignedIn;
        co_return false;
    }
    m_conversationId = conversationId;
    m_isVideoCall = video;
    _setCallState(CallState::calling);
    signalSender(Json{{"type", "call_offer"}, {"conversation_id", conversationId}, {"sdp", ""}, {"sdp_type", "offer"},
                      {"video", video}});
    co_return true;
}

void VoiceCallService::endCall()
{
    if (m_callState == CallState::idle)
        return;
    if (signalSender && m_conversationId)
        signalSender(Json{{"type", "call_end"}, {"conversation_id", *m_conversationId}});
    _cleanup();
}

QCoro::Task<> VoiceCallService::handleCallAnswer(QString sdp, QString sdpType)
{
    Q_UNUSED(sdp);
    Q_UNUSED(sdpType);
    if (m_callState != CallState::calling) {
        Dienste::hole<LoggerService>().warning(tag, QStringLiteral("VoiceCallService: answer outside a call ignored"));
        co_return;
    }
    _setCallState(CallState::connecting);
    _setCallState(CallState::inCall);
}

void VoiceCallService::handleCallRejected(const QString& reason)
{
    Q_UNUSED(reason);
    if (m_callState == CallState::calling)
        _cleanup();
}

void VoiceCallService::handleCallEnded()
{
    _cleanup();
}

void VoiceCallService::toggleMute()
{
    m_isMuted = !m_isMuted;
}

void VoiceCallService::toggleSpeaker()
{
    m_isSpeakerOn = !m_isSpeakerOn;
}

void VoiceCallService::_setCallState(CallState state)
{
    if (m_callState == state)
        return;
    m_callState = state;
    emit callStateStream(state);
}

void VoiceCallService::_cleanup()
{
    m_conversationId.reset();
    m_isMuted = false;
    m_isVideoCall = false;
    _setCallState(CallState::idle);
}

} // namespace norvana
