#include "services/ApiService.h"

namespace norvana {

ApiService& ApiService::instance()
{
    static ApiService dienst;
    return dienst;
}

QCoro::Task<bool> ApiService::initialize()
{
    co_return false; // filled in with the REST client
}

QCoro::Task<Json> ApiService::pushLogs(QString, Json, QString, QString, QString)
{
    co_return Json{{"success", false}, {"message", "Push logs failed"}}; // filled in with the endpoints
}

QCoro::Task<Json> ApiService::getChangelog()
{
    co_return Json{{"success", false}, {"error", "Failed to load changelog"}}; // filled in with the endpoints
}

} // namespace norvana
