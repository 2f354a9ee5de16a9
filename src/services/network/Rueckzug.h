#pragma once

#include <QtGlobal>

namespace norvana::rueckzug {

// A connection that the server accepts and then drops at once must not be
// retried at the shortest wait for ever: the back-off of the live channel
// and the push stream starts over only once a connection has stayed up
// this long.
inline constexpr qint64 stabilNachMs = 30000;

} // namespace norvana::rueckzug
