#pragma once

namespace norvana {

// The purposes requests are counted under for the network-use telemetry.
enum class NetworkSource { heartbeat, ticketPoll, logUpload, diagnostic, deviceData, ntfy, api };

} // namespace norvana
