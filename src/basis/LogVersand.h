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
    // What the server said to an upload: stored or not, and its "message" (empty when it sent none).
    struct Ergebnis
    {
        bool gespeichert = false;
        QString meldung;
    };

    virtual ~LogVersand() = default;
    virtual QCoro::Task<Ergebnis> pushLogs(QString deviceId, Json logs, QString machineName, QString mitgliedernummer,
                                           QString platform) = 0;
};

} // namespace norvana
