#include "services/BatteryUsageService.h"

namespace norvana {

BatteryUsageService& BatteryUsageService::instance()
{
    static BatteryUsageService dienst;
    return dienst;
}

QCoro::Task<> BatteryUsageService::start(QString, QString)
{
    co_return; // filled in with the battery telemetry
}

void BatteryUsageService::noteNetworkRequest(NetworkSource)
{
    // filled in with the battery telemetry
}

} // namespace norvana
