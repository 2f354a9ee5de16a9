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

// The purpose requests sent now are counted under; api unless set
// (BatteryUsageService::runAs sets it for one call).
NetworkSource umgebendeQuelle();
// Sets the ambient purpose (nullopt: none) and returns the one before.
std::optional<NetworkSource> setzeUmgebendeQuelle(std::optional<NetworkSource> quelle);

// The name that travels in JSON ("heartbeat", "ticketPoll", ...).
QString networkSourceName(NetworkSource quelle);
// The purpose of that name; nullopt for any other text.
std::optional<NetworkSource> networkSourceFromName(QStringView name);

} // namespace norvana
