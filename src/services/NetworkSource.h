#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace norvana {

// The purposes requests are counted under for the network-use telemetry.
enum class NetworkSource { heartbeat, ticketPoll, logUpload, diagnostic, deviceData, ntfy, api };

// Every purpose, in declaration order.
inline constexpr std::array<NetworkSource, 7> alleNetworkSources{
    NetworkSource::heartbeat,  NetworkSource::ticketPoll, NetworkSource::logUpload, NetworkSource::diagnostic,
    NetworkSource::deviceData, NetworkSource::ntfy,       NetworkSource::api};

// The name that travels in JSON ("heartbeat", "ticketPoll", ...).
QString networkSourceName(NetworkSource quelle);
// The purpose of that name; nullopt for any other text.
std::optional<NetworkSource> networkSourceFromName(QStringView name);

} // namespace norvana
