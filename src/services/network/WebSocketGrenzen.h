#pragma once

#include <QtGlobal>

namespace norvana::wsGrenzen {

// The largest frame and message the server's web sockets carry: a chat
// message of the longest allowed text or a call offer's SDP is a few KiB,
// so 1 MiB leaves ample room. A larger frame is refused (close code 1009)
// before its payload is read; the channel then reconnects as after any close.
inline constexpr quint64 maxFrame = 1024 * 1024;
inline constexpr quint64 maxNachricht = 1024 * 1024;

// How much of a frame a console or log line shows.
inline constexpr int maxZeile = 300;

} // namespace norvana::wsGrenzen
