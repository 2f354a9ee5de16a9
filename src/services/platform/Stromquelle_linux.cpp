#include "services/platform/Stromquelle.h"
#include "services/platform/SysfsStromquelle.h"

#ifdef NORVANA_HAVE_QTDBUS
#include "services/platform/UPowerStromquelle_linux.h"
#endif

namespace norvana {

std::unique_ptr<Stromquelle> Stromquelle::standard()
{
#ifdef NORVANA_HAVE_QTDBUS
    return std::make_unique<UPowerStromquelle>();
#else
    return std::make_unique<SysfsStromquelle>();
#endif
}

} // namespace norvana
