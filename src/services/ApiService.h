#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include "utils/Json.h"

namespace norvana {

// The one REST client of the association's server.
class ApiService : public QObject
{
    Q_OBJECT
public:
    static ApiService& instance();
    // Device check, stored tokens, one refresh, the refresh timer.
    QCoro::Task<bool> initialize();
    // The manual log push (stand-in: filled in with the endpoints).
    QCoro::Task<Json> pushLogs(QString deviceId, Json logs, QString machineName, QString mitgliedernummer,
                               QString platform);
    // The version history (stand-in: filled in with the endpoints).
    QCoro::Task<Json> getChangelog();
};

} // namespace norvana
