#pragma once

#include "services/network/HttpClient.h"

#include <memory>

namespace norvana {

class AnfrageBeobachter;
class CircuitBreaker;
class VerbindungsBeobachter;

// The transport of ApiService: an HttpClient that tells its counter of each
// request (also one the open breaker refuses), runs it inside the circuit
// breaker and tells its connection observer of a failed one.
// It never repeats a request (only the transport sends one once more when a
// kept-alive connection turns out closed, see HttpLeitung). The breaker sees
// only sending and the arrival of the reply's head; any HTTP status counts as
// success. A caller's time limit (send(..., zeitLimit)) is seen by neither
// the breaker nor the offline watcher.
class ResilientHttpClient final : public HttpClient
{
public:
    // inner: default a pinned client with default time-outs; breaker: default
    // the process's one breaker (NetworkResilience). Without zaehler or netz
    // nobody hears of requests.
    explicit ResilientHttpClient(std::unique_ptr<HttpClient> inner = nullptr, CircuitBreaker* breaker = nullptr,
                                 AnfrageBeobachter* zaehler = nullptr, VerbindungsBeobachter* netz = nullptr);
    ~ResilientHttpClient() override;

    // Throws CircuitBreakerOpenException at once while the breaker is open.
    QCoro::Task<std::unique_ptr<HttpAntwortStrom>> oeffnen(HttpAnfrage anfrage,
                                                            std::shared_ptr<AnfrageAbbruch> abbruch = nullptr) override;
    void close() override;

    CircuitBreaker& breaker() const { return *m_breaker; }

private:
    std::unique_ptr<HttpClient> m_inner;
    CircuitBreaker* m_breaker;
    AnfrageBeobachter* m_zaehler;
    VerbindungsBeobachter* m_netz;
    // A reply can come back after the client is gone (a queued finish after its owner
    // was destroyed): the request then must not touch the client.
    std::shared_ptr<int> m_lebt = std::make_shared<int>(0);
};

} // namespace norvana
