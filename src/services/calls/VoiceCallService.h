#pragma once

#include "services/Dienste.h"
#include "utils/Json.h"

#include <QObject>
#include <functional>
#include <memory>

namespace norvana {

// Stands in for the call service until calls are built: only its one callback
// slot, the signal sender through which every call signal will go out.
class VoiceCallService : public QObject
{
    Q_OBJECT
public:
    // One signalling map with "type", "conversation_id" and the type's keys;
    // false when it was dropped.
    using SignalSender = std::function<bool(const Json&)>;

    static std::unique_ptr<VoiceCallService> standard() { return std::make_unique<VoiceCallService>(); }

    void setSignalSender(SignalSender sender) { m_sender = std::move(sender); }
    const SignalSender& signalSender() const { return m_sender; }

private:
    SignalSender m_sender;
};

} // namespace norvana
