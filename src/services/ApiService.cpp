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

} // namespace norvana
