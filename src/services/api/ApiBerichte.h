#pragma once

#include "services/api/ApiErgebnis.h"
#include "services/network/HttpAntwort.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace norvana {

class ApiKern;
struct Erledigt;

// One family of the REST client's endpoints, over the client's shared core.
class ApiBerichte
{
public:
    explicit ApiBerichte(ApiKern& kern);

    // Optional values are left out of the body when not given; a reply that
    // is no object or no JSON rises.
    QCoro::Task<ApiErgebnis<Erledigt>> sendHeartbeat(QString mitgliedernummer,
                                                     std::optional<QString> connectionType = std::nullopt,
                                                     std::optional<int> latencyMs = std::nullopt,
                                                     std::optional<QString> networkQuality = std::nullopt);

    // ---- reports ------------------------------------------------------------

    // A failed call is abgelehnt with "Push logs failed".
    QCoro::Task<ApiErgebnis<Erledigt>> pushLogs(QString deviceId, Json logs, QString machineName,
                                                QString mitgliedernummer, QString platform);

private:
    ApiKern& m_kern;
};

} // namespace norvana
