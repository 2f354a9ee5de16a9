#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace norvana {

// Battery and network-use telemetry.
class BatteryUsageService : public QObject
{
    Q_OBJECT
public:
    static BatteryUsageService& instance();
    QCoro::Task<> start(QString appVersion, QString deviceId);
};

} // namespace norvana
