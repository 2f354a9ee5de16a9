#pragma once

#include "services/network/HttpClient.h"

#include <memory>

namespace norvana::test {

// The client under test with a count of its requests under way: from the
// send until the reply (body included) is read or dropped. The server sees
// only its own side; this is the client's.
class MitzaehlenderClient final : public HttpClient
{
public:
    explicit MitzaehlenderClient(std::unique_ptr<HttpClient> innen);
    // Several clients on one count (a service that makes a client per connection).
    MitzaehlenderClient(std::unique_ptr<HttpClient> innen, std::shared_ptr<int> laufend);
    ~MitzaehlenderClient() override;

    QCoro::Task<std::unique_ptr<HttpAntwortStrom>> oeffnen(HttpAnfrage anfrage,
                                                            std::shared_ptr<AnfrageAbbruch> abbruch = nullptr) override;
    void close() override;

    // Shared so that a reply kept past the client still counts down.
    std::shared_ptr<int> laufend() const { return m_laufend; }

private:
    std::unique_ptr<HttpClient> m_innen;
    std::shared_ptr<int> m_laufend = std::make_shared<int>(0);
};

} // namespace norvana::test
