#pragma once

#include "services/platform/PlatformService.h"

#include <functional>
#include <memory>

namespace norvana {

// How the one platform service of the process is made (Dienste::hole<PlatformService>()).
// The desktop service needs widgets, so the entry point registers how to make it.
class PlatformFactory
{
public:
    using Hersteller = std::function<std::unique_ptr<PlatformService>()>;

    static void setHersteller(Hersteller hersteller);
};

} // namespace norvana
