#include "services/api/ApiBerichte.h"
#include "models/account/Erledigt.h"
#include "services/api/ApiKern.h"

#include "services/api/ApiServiceIntern.h"

namespace norvana {

ApiBerichte::ApiBerichte(ApiKern& kern) : m_kern(kern) {}

using namespace apiintern;

QCoro::Task<ApiErgebnis<Erledigt>> ApiBerichte::sendHeartbeat(QString mitgliedernummer,
                                                              std::optional<QString> connectionType,
                                                              std::optional<int> latencyMs,
                                                              std::optional<QString> networkQuality)
{
    Json body{{"mitgliedernummer", json::s(mitgliedernummer)}};
    if (connectionType)
        body["connection_type"] = json::s(*connectionType);
    if (latencyMs)
        body["latency_ms"] = *latencyMs;
    if (networkQuality)
        body["network_quality"] = json::s(*networkQuality);
    auto t = m_kern._postJson(QStringLiteral("/api/auth/heartbeat.php"), body);
    const Json antwort = co_await t;
    co_return ApiKern::_lesen<Erledigt>(antwort, nullptr);
}

QCoro::Task<ApiErgebnis<Erledigt>> ApiBerichte::pushLogs(QString deviceId, Json logs, QString machineName,
                                                         QString mitgliedernummer, QString platform)
{
    const Json body{{"mitgliedernummer", json::s(mitgliedernummer)},
                    {"device_id", json::s(deviceId)},
                    {"machine_name", json::s(machineName)},
                    {"platform", json::s(platform)},
                    {"logs", std::move(logs)}};
    auto t = m_kern._postJsonGewickelt(QStringLiteral("/api/logs/store.php"), body, QStringLiteral("Push logs failed"));
    const Json antwort = co_await t;
    co_return ApiKern::_lesen<Erledigt>(antwort, nullptr);
}

} // namespace norvana
