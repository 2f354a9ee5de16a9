#include "services/tickets/Sendung.h"

namespace norvana {

QCoro::Task<HttpAntwort> sendeGehalten(std::shared_ptr<HttpClient> client, HttpAnfrage anfrage,
                                       std::optional<std::chrono::milliseconds> zeitLimit)
{
    auto senden = client->send(std::move(anfrage), zeitLimit);
    co_return co_await senden;
}

} // namespace norvana
