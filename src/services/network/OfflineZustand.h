#pragma once

namespace norvana {

// wiederVerbunden: reconnected, shown for a moment before online.
enum class OfflineZustand { online, offline, wiederVerbunden };

} // namespace norvana
