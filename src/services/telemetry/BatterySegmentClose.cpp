#include "services/telemetry/BatterySegmentClose.h"

namespace norvana {

QString batterySegmentCloseName(BatterySegmentClose grund)
{
    switch (grund) {
    case BatterySegmentClose::charging: return QStringLiteral("charging");
    case BatterySegmentClose::stopped: return QStringLiteral("stopped");
    case BatterySegmentClose::rollover: return QStringLiteral("rollover");
    case BatterySegmentClose::gap: break;
    }
    return QStringLiteral("gap");
}

std::optional<BatterySegmentClose> batterySegmentCloseFromName(QStringView name)
{
    for (BatterySegmentClose g : {BatterySegmentClose::charging, BatterySegmentClose::stopped,
                                  BatterySegmentClose::rollover, BatterySegmentClose::gap})
        if (name == batterySegmentCloseName(g))
            return g;
    return std::nullopt;
}

} // namespace norvana
