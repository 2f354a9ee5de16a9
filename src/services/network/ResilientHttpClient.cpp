#include "services/network/ResilientHttpClient.h"
#include "services/Dienste.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/HttpBeobachter.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/NetworkErrorClassifier.h"
#include "services/network/NetworkResilience.h"

namespace norvana {

ResilientHttpClient::ResilientHttpClient(std::unique_ptr<HttpClient> inner, CircuitBreaker* breaker,
                                         AnfrageBeobachter* zaehler, VerbindungsBeobachter* netz)
    : m_inner(inner ? std::move(inner) : HttpClientFactory::createPinnedHttpClient()),
      m_breaker(breaker ? breaker : &Dienste::hole<NetworkResilience>().breaker()), m_zaehler(zaehler), m_netz(netz)
{
}

ResilientHttpClient::~ResilientHttpClient() = default;

QCoro::Task<std::unique_ptr<HttpAntwortStrom>> ResilientHttpClient::oeffnen(HttpAnfrage anfrage,
                                                                             std::shared_ptr<AnfrageAbbruch> abbruch)
{
    // Counted before the breaker is asked: a refused request counts too.
    if (m_zaehler)
        m_zaehler->anfrageGesendet(umgebendeQuelle());

    const std::weak_ptr<int> lebt = m_lebt;
    std::exception_ptr fehler;
    try {
        HttpClient* inner = m_inner.get();
        std::function<QCoro::Task<std::unique_ptr<HttpAntwortStrom>>()> aktion = [inner, anfrage, abbruch] {
            return inner->oeffnen(anfrage, abbruch);
        };
        auto lauf = m_breaker->execute(std::move(aktion));
        co_return co_await lauf;
    } catch (...) {
        fehler = std::current_exception();
    }
    if (lebt.expired())
        std::rethrow_exception(fehler);
    if (m_netz && !NetworkErrorClassifier::istAufgegeben(fehler))
        m_netz->anfrageGescheitert(fehler);
    std::rethrow_exception(fehler);
}

void ResilientHttpClient::close()
{
    m_inner->close();
}

} // namespace norvana
