#include "services/platform/Stromquelle.h"
#include "utils/Fehler.h"

#include <windows.h>

namespace norvana {

namespace {

// GetSystemPowerStatus; the system sends no state changes to a process
// without a window procedure of its own, so there is no stream.
class WindowsStromquelle final : public Stromquelle
{
public:
    QCoro::Task<AkkuZustand> zustand() override
    {
        SYSTEM_POWER_STATUS s{};
        if (!GetSystemPowerStatus(&s) || s.BatteryFlag == 128 || s.BatteryFlag == 255)
            co_return AkkuZustand::unbekannt;
        if (s.BatteryFlag & 8)
            co_return AkkuZustand::laedt;
        if (s.ACLineStatus == 1)
            co_return s.BatteryLifePercent == 100 ? AkkuZustand::voll : AkkuZustand::angeschlossenNichtLadend;
        co_return s.ACLineStatus == 0 ? AkkuZustand::entlaedt : AkkuZustand::unbekannt;
    }

    QCoro::Task<std::optional<int>> ladestand() override
    {
        SYSTEM_POWER_STATUS s{};
        if (!GetSystemPowerStatus(&s) || s.BatteryFlag == 128 || s.BatteryLifePercent == 255)
            co_return std::nullopt;
        co_return int(s.BatteryLifePercent);
    }

    void beobachten() override { throw Fehler(QStringLiteral("no power-state stream")); }
};

} // namespace

std::unique_ptr<Stromquelle> Stromquelle::standard()
{
    return std::make_unique<WindowsStromquelle>();
}

} // namespace norvana
