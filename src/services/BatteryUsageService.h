#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include "services/NetworkSource.h"

namespace norvana {

// Battery and network-use telemetry.
class BatteryUsageService : public QObject
{
    Q_OBJECT
public:
    static BatteryUsageService& instance();
    QCoro::Task<> start(QString appVersion, QString deviceId);
    // Counts one request (stand-in: filled in with the battery telemetry).
    void noteNetworkRequest(NetworkSource source);
    // The source of the current asynchronous flow (stand-in: always api).
    static NetworkSource currentSource() { return NetworkSource::api; }
};

} // namespace norvana
