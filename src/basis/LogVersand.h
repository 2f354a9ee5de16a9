#pragma once

#include "utils/Json.h"

#include <QCoroTask>
#include <QString>

namespace norvana {

// Where the logger sends the entries the member pushes on request; the
// program hands it the REST client at start.
class LogVersand
{
public:
    virtual ~LogVersand() = default;
    virtual QCoro::Task<Json> pushLogs(QString deviceId, Json logs, QString machineName, QString mitgliedernummer,
                                       QString platform) = 0;
};

} // namespace norvana
