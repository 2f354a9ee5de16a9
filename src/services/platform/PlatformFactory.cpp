#include "services/platform/PlatformFactory.h"

namespace norvana {

PlatformFactory& PlatformFactory::instance()
{
    static PlatformFactory dienst;
    return dienst;
}

QCoro::Task<> PlatformFactory::initialize()
{
    co_return; // filled in with the desktop window and tray
}

} // namespace norvana
