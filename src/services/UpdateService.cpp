#include "services/UpdateService.h"

namespace norvana {

UpdateService& UpdateService::instance()
{
    static UpdateService dienst;
    return dienst;
}

QCoro::Task<> UpdateService::initVersion()
{
    co_return; // filled in with the update service
}

QCoro::Task<> UpdateService::checkAndInstallAtStartup()
{
    co_return; // filled in with the update service
}

} // namespace norvana
