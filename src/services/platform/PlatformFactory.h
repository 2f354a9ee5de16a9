#pragma once

#include "services/platform/PlatformService.h"

#include <functional>
#include <memory>

namespace norvana {

// Hands out the one platform service of the process. The desktop service
// needs widgets, so the entry point registers how to make it.
class PlatformFactory
{
public:
    using Hersteller = std::function<std::unique_ptr<PlatformService>()>;

    // Created on first use, the same object afterwards. Without a registered
    // maker a service that does nothing.
    static PlatformService& instance();

    static void setHersteller(Hersteller hersteller);
    // Tests: forget the service (the maker stays).
    static void zuruecksetzen();
};

} // namespace norvana
