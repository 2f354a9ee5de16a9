#include "services/chat/ChatSteuerung.h"
#include "services/chat/ChatSteuerungIntern.h"

#include "l10n/AppLocalizations.h"
#include "models/chat/LiveEreignisse.h"
#include "services/Dienste.h"
#include "services/calls/VoiceCallService.h"
#include "services/network/ErrorHelpers.h"
#include "utils/Zeitgeber.h"

#include <QTimer>

namespace norvana {

using namespace chatsteuerungintern;

CallState ChatSteuerung::callState() const
{
    return Dienste::hole<VoiceCallService>().callState();
}

bool ChatSteuerung::ringTimeoutLaeuft() const
{
    return m_ringTimeout && m_ringTimeout->isActive();
}

QString ChatSteuerung::anrufFehlerText(const AppLocalizations& l10n, std::optional<CallStartFailure> fehler,
                                       bool nachStart)
{
    switch (fehler.value_or(CallStartFailure::unknown)) {
    case CallStartFailure::micPermissionDenied:
        return l10n.callErrorMicPermissionDenied();
    case CallStartFailure::micNotFound:
        return l10n.callErrorMicNotFound();
    case CallStartFailure::turnUnavailable:
        return l10n.callFailed();
    default:
        return nachStart ? l10n.callFailed() : l10n.errorStartingCall();
    }
}

void ChatSteuerung::_callStateChanged(CallState state)
{
    logger().info(callTag, QStringLiteral("LiveChat: VoiceCallService state changed to: ") + callStateName(state));
    if (state == CallState::inCall) {
        _startCallDurationTimer();
    } else if (state == CallState::idle) {
        m_callDurationTimer->stop();
        m_anrufGeradeBeendet = true;
        QPointer<ChatSteuerung> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->m_anrufGeradeBeendet = false;
        });
    }
    aktualisieren();
}

void ChatSteuerung::_callFailure(CallStartFailure fehler)
{
    if (const AppLocalizations* l10n = _l10n())
        _showError(anrufFehlerText(*l10n, fehler, true));
}

QCoro::Task<> ChatSteuerung::startCall()
{
    logger().info(callTag, QStringLiteral("LiveChat: _startCall() initiated by member (using VoiceCallService)"));
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    if (!conversationId() || anruf.callState() != CallState::idle) {
        logger().warning(callTag, QStringLiteral("LiveChat: _startCall() aborted - convId: ")
                                      + (conversationId() ? QString::number(*conversationId()) : QStringLiteral("null"))
                                      + QStringLiteral(", status: ") + callStateName(anruf.callState()));
        co_return;
    }
    QPointer<ChatSteuerung> self(this);
    const AppLocalizations* l10n = _l10n();
    try {
        auto t = anruf.startCall(*conversationId());
        const bool gestartet = co_await t;
        if (!gestartet) {
            if (self && l10n)
                _showError(anrufFehlerText(*l10n, anruf.lastStartFailure(), false));
            if (self)
                _endCallCleanup();
            co_return;
        }
        logger().info(callTag, QStringLiteral("LiveChat: Call to support started successfully via VoiceCallService"));
        if (self)
            _armRingTimeout();
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(callTag, QStringLiteral("LiveChat: _startCall() error: ") + logText(fehler));
        if (self && l10n)
            _showError(getUserFriendlyError(*l10n, fehler, tag));
        anruf.endCall();
        if (self)
            _endCallCleanup();
    }
}

QCoro::Task<> ChatSteuerung::startVideoCall()
{
    logger().info(callTag, QStringLiteral("LiveChat: _startVideoCall() initiated by member"));
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    if (!conversationId() || anruf.callState() != CallState::idle)
        co_return;
    QPointer<ChatSteuerung> self(this);
    const AppLocalizations* l10n = _l10n();
    // The desktop asks for the camera when the call opens it; the window goes on either way.
    const QString name = m_supportOnline ? m_supportName : QStringLiteral("Support");
    try {
        auto t = anruf.startCall(*conversationId(), true);
        const bool gestartet = co_await t;
        if (!self)
            co_return;
        if (!gestartet) {
            if (l10n)
                _showError(anrufFehlerText(*l10n, anruf.lastStartFailure(), false));
            co_return;
        }
        _armRingTimeout();
        emit videoAnrufZeigen(name);
    } catch (...) {
        const std::exception_ptr fehler = std::current_exception();
        logger().error(callTag, QStringLiteral("LiveChat: _startVideoCall() error: ") + logText(fehler));
        if (self && l10n)
            _showError(getUserFriendlyError(*l10n, fehler, tag));
        anruf.endCall();
    }
}

void ChatSteuerung::_armRingTimeout()
{
    // A plain timer from the start of the call: an answer that does not connect in time still ends it.
    // It belongs to the call service, so a call that rings on after the window closed still ends.
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    if (m_ringTimeout)
        m_ringTimeout->deleteLater();
    auto* frist = new Zeitgeber(&anruf);
    frist->setEinmalig(true);
    m_ringTimeout = frist;
    QPointer<ChatSteuerung> self(this);
    connect(frist, &Zeitgeber::timeout, &anruf, [frist, self] {
        frist->deleteLater();
        VoiceCallService& dienst = Dienste::hole<VoiceCallService>();
        const CallState zustand = dienst.callState();
        if (zustand != CallState::calling && zustand != CallState::connecting)
            return;
        logger().warning(callTag, QStringLiteral("LiveChat: ring timeout (45s) - support did not answer, ending call"));
        if (self)
            if (const AppLocalizations* l10n = self->_l10n())
                self->_showError(l10n->callFailed());
        if (self)
            self->endCall();
        else
            dienst.endCall();
    });
    // Answered or ended: the time-out goes.
    connect(&anruf, &VoiceCallService::callStateStream, frist, [frist](CallState s) {
        if (s == CallState::inCall || s == CallState::idle) {
            frist->stop();
            frist->deleteLater();
        }
    });
    frist->start(klingelFristMs);
}

void ChatSteuerung::_startCallDurationTimer()
{
    m_callDurationTimer->stop();
    m_callDuration = 0;
    m_callDurationTimer->start(1000);
}

void ChatSteuerung::_endCallCleanup()
{
    logger().info(callTag, QStringLiteral("LiveChat: _endCallCleanup() - cleaning up UI state"));
    m_callDurationTimer->stop();
    if (m_ringTimeout) {
        m_ringTimeout->stop();
        m_ringTimeout->deleteLater();
    }
    m_callDuration = 0;
    aktualisieren();
    logger().debug(callTag, QStringLiteral("LiveChat: Call cleanup completed"));
}

void ChatSteuerung::endCall()
{
    logger().info(callTag, QStringLiteral("LiveChat: _endCall() (using VoiceCallService)"));
    Dienste::hole<VoiceCallService>().endCall();
    _endCallCleanup();
}

void ChatSteuerung::toggleMute()
{
    Dienste::hole<VoiceCallService>().toggleMute();
    aktualisieren();
}

void ChatSteuerung::toggleSpeaker()
{
    Dienste::hole<VoiceCallService>().toggleSpeaker();
    aktualisieren();
}

void ChatSteuerung::schliessen()
{
    if (callState() != CallState::idle)
        endCall();
    emit schliessenAngefragt();
}

void ChatSteuerung::_callRejected(const CallRejectedEvent& e)
{
    logger().info(callTag, QStringLiteral("LiveChat: [WS] Received call_rejected (conv: ")
                               + QString::number(e.conversationId) + QStringLiteral(", reason: ") + e.reason
                               + QLatin1Char(')'));
    if (conversationId() && e.conversationId == *conversationId())
        _handleCallRejected(e.reason);
}

void ChatSteuerung::_handleCallRejected(const QString& reason)
{
    logger().info(callTag, QStringLiteral("LiveChat: _handleCallRejected() reason: ") + reason
                               + QStringLiteral(" (using VoiceCallService)"));
    if (const AppLocalizations* l10n = _l10n()) {
        if (reason == QStringLiteral("busy"))
            _showError(l10n->callBusy());
        else if (reason == QStringLiteral("rejected"))
            _showError(l10n->callRejected());
        else
            _showError(l10n->callFailed());
    }
    _endCallCleanup();
}

void ChatSteuerung::_callEnded(const CallEndedEvent& e)
{
    logger().info(callTag, QStringLiteral("LiveChat: [WS] Received call_ended (conv: ")
                               + QString::number(e.conversationId) + QLatin1Char(')'));
    if (conversationId() && e.conversationId == *conversationId())
        _handleCallEnded();
}

void ChatSteuerung::_handleCallEnded()
{
    logger().info(callTag, QStringLiteral("LiveChat: _handleCallEnded() received (using VoiceCallService)"));
    VoiceCallService& anruf = Dienste::hole<VoiceCallService>();
    const bool lief = anruf.callState() != CallState::idle || m_anrufGeradeBeendet;
    _endCallCleanup();
    if (!lief)
        return;
    if (const AppLocalizations* l10n = _l10n())
        _hinweis(l10n->callEnded(), 4000, true);
}

void ChatSteuerung::_callBusy(qint64 gespraechId)
{
    logger().info(callTag, QStringLiteral("LiveChat: [WS] Received call_busy (conv: ") + QString::number(gespraechId)
                               + QLatin1Char(')'));
    if (!conversationId() || gespraechId != *conversationId())
        return;
    if (const AppLocalizations* l10n = _l10n())
        _showError(l10n->callSupportBusy());
    _endCallCleanup();
}

} // namespace norvana
