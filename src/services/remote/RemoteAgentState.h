#pragma once

#include <QMetaType>

namespace norvana {

// Where the remote-support agent stands; the order is part of the logs' meaning.
enum class RemoteAgentState { idle, connecting, active };

} // namespace norvana

Q_DECLARE_METATYPE(norvana::RemoteAgentState)
