#include "services/telemetry/BatteryPlatformState.h"

namespace norvana {

QCoro::Task<BatteryPlatformState> BatteryPlatformState::read()
{
    // Neither Windows nor Linux desktops report these.
    co_return BatteryPlatformState{};
}

} // namespace norvana
