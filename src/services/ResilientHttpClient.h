#pragma once

#include "services/HttpClient.h"

#include <memory>

namespace norvana {

class CircuitBreaker;

// The transport of ApiService: an HttpClient that counts each request for the
// battery telemetry (also one the open breaker refuses), runs it inside the
// circuit breaker and raises the offline suspicion after a network error.
// It never repeats a request. The breaker sees only sending and the arrival of
// the reply's head; any HTTP status counts as success. A caller's time limit
// (send(..., zeitLimit)) is seen by neither the breaker nor the offline watcher.
class ResilientHttpClient final : public HttpClient
{
public:
    // inner: default a pinned client with default time-outs; breaker: default
    // the process's one breaker (NetworkResilience).
    explicit ResilientHttpClient(std::unique_ptr<HttpClient> inner = nullptr, CircuitBreaker* breaker = nullptr);
    ~ResilientHttpClient() override;

    // Throws CircuitBreakerOpenException at once while the breaker is open.
    QCoro::Task<std::unique_ptr<HttpAntwortStrom>> oeffnen(HttpAnfrage anfrage,
                                                            std::shared_ptr<AnfrageAbbruch> abbruch = nullptr) override;
    void close() override;

    CircuitBreaker& breaker() const { return *m_breaker; }

private:
    std::unique_ptr<HttpClient> _inner;
    CircuitBreaker* m_breaker;
};

} // namespace norvana
