#include "services/tickets/TicketService.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"

namespace norvana {

std::unique_ptr<TicketService> TicketService::standard()
{
    return std::make_unique<TicketService>(&Dienste::hole<ApiService>());
}

TicketService::TicketService(ApiKern* api, QObject* parent) : QObject(parent), m_api(api) {}

QCoro::Task<std::optional<TicketListResponse>> TicketService::getMyTickets(QString mitgliedernummer)
{
    QPointer<ApiKern> api = m_api;
    if (!api || !api->token())
        co_return std::nullopt;
    try {
        auto t = api->_post(QStringLiteral("/api/tickets/list.php"), Json{{"mitgliedernummer", json::s(mitgliedernummer)}});
        const HttpAntwort antwort = co_await t;
        if (antwort.status != 200)
            co_return std::nullopt;
        const std::optional<Json> objekt = ApiKern::_jsonObjekt(ApiKern::_antwortText(antwort));
        if (!objekt || json::wahrheit(*objekt, "success") != true)
            co_return std::nullopt;
        co_return TicketListResponse::ausJson(*objekt);
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace norvana
