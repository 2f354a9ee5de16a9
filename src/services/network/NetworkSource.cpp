#include "services/network/NetworkSource.h"

#include <utility>

namespace norvana {

QString networkSourceName(NetworkSource quelle)
{
    switch (quelle) {
    case NetworkSource::heartbeat: return QStringLiteral("heartbeat");
    case NetworkSource::ticketPoll: return QStringLiteral("ticketPoll");
    case NetworkSource::logUpload: return QStringLiteral("logUpload");
    case NetworkSource::diagnostic: return QStringLiteral("diagnostic");
    case NetworkSource::deviceData: return QStringLiteral("deviceData");
    case NetworkSource::ntfy: return QStringLiteral("ntfy");
    case NetworkSource::api: break;
    }
    return QStringLiteral("api");
}

std::optional<NetworkSource> networkSourceFromName(QStringView name)
{
    for (NetworkSource q : alleNetworkSources)
        if (name == networkSourceName(q))
            return q;
    return std::nullopt;
}

namespace {
thread_local std::optional<NetworkSource> t_umgebung;
} // namespace

NetworkSource umgebendeQuelle()
{
    return t_umgebung.value_or(NetworkSource::api);
}

std::optional<NetworkSource> setzeUmgebendeQuelle(std::optional<NetworkSource> quelle)
{
    return std::exchange(t_umgebung, quelle);
}

} // namespace norvana
