#include "services/api/ApiBerichte.h"
#include "services/api/ApiKern.h"

#include "services/api/ApiServiceIntern.h"

namespace norvana {

ApiBerichte::ApiBerichte(ApiKern& kern) : m_kern(kern) {}

using namespace apiintern;

QCoro::Task<Json> ApiBerichte::sendHeartbeat(QString mitgliedernummer, std::optional<QString> connectionType,
                                            std::optional<int> latencyMs, std::optional<QString> networkQuality)
{
    Json body{{"mitgliedernummer", json::s(mitgliedernummer)}};
    if (connectionType)
        body["connection_type"] = json::s(*connectionType);
    if (latencyMs)
        body["latency_ms"] = *latencyMs;
    if (networkQuality)
        body["network_quality"] = json::s(*networkQuality);
    auto t = m_kern._postJson(QStringLiteral("/api/auth/heartbeat.php"), body);
    co_return co_await t;
}


QCoro::Task<Json> ApiBerichte::pushLogs(QString deviceId, Json logs, QString machineName, QString mitgliedernummer,
                                       QString platform)
{
    const Json body{{"mitgliedernummer", json::s(mitgliedernummer)},
                    {"device_id", json::s(deviceId)},
                    {"machine_name", json::s(machineName)},
                    {"platform", json::s(platform)},
                    {"logs", std::move(logs)}};
    auto t = m_kern._postJsonGewickelt(QStringLiteral("/api/logs/store.php"), body, QStringLiteral("Push logs failed"));
    co_return co_await t;
}

} // namespace norvana
