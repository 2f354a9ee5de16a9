#include "services/platform/Akku.h"

#include <qt_windows.h>

namespace norvana {

namespace {

class WindowsAkku final : public Akku
{
public:
    QCoro::Task<int> ladestand() override
    {
        SYSTEM_POWER_STATUS s;
        if (!GetSystemPowerStatus(&s) || (s.BatteryFlag & 128) || s.BatteryLifePercent == 255)
            co_return -1; // no battery, or unknown
        co_return int(s.BatteryLifePercent);
    }

    QCoro::Task<Zustand> zustand() override
    {
        SYSTEM_POWER_STATUS s;
        if (!GetSystemPowerStatus(&s) || (s.BatteryFlag & 128) || s.BatteryFlag == 255)
            co_return Zustand::unknown;
        if (s.BatteryFlag & 8)
            co_return Zustand::charging;
        if (s.ACLineStatus == 1)
            co_return s.BatteryLifePercent == 100 ? Zustand::full : Zustand::connectedNotCharging;
        co_return Zustand::discharging;
    }
};

} // namespace

std::unique_ptr<Akku> Akku::standard()
{
    return std::make_unique<WindowsAkku>();
}

} // namespace norvana
