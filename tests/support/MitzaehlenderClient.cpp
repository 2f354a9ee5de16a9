#include "MitzaehlenderClient.h"

namespace norvana::test {

namespace {

class MitgezaehlterStrom final : public HttpAntwortStrom
{
public:
    MitgezaehlterStrom(std::unique_ptr<HttpAntwortStrom> innen, std::shared_ptr<int> laufend)
        : m_innen(std::move(innen)), m_laufend(std::move(laufend))
    {
    }
    ~MitgezaehlterStrom() override { --*m_laufend; }

    int status() const override { return m_innen->status(); }
    const HttpKopfzeilen& headers() const override { return m_innen->headers(); }
    QCoro::Task<QByteArray> koerper(std::optional<std::chrono::milliseconds> zeitLimit) override
    {
        return m_innen->koerper(zeitLimit);
    }
    QCoro::Task<std::optional<QByteArray>> stueck(std::optional<std::chrono::milliseconds> zeitLimit) override
    {
        return m_innen->stueck(zeitLimit);
    }

private:
    std::unique_ptr<HttpAntwortStrom> m_innen;
    std::shared_ptr<int> m_laufend;
};

} // namespace

MitzaehlenderClient::MitzaehlenderClient(std::unique_ptr<HttpClient> innen) : m_innen(std::move(innen)) {}

MitzaehlenderClient::MitzaehlenderClient(std::unique_ptr<HttpClient> innen, std::shared_ptr<int> laufend)
    : m_innen(std::move(innen)), m_laufend(std::move(laufend))
{
}

MitzaehlenderClient::~MitzaehlenderClient() = default;

QCoro::Task<std::unique_ptr<HttpAntwortStrom>> MitzaehlenderClient::oeffnen(HttpAnfrage anfrage,
                                                                             std::shared_ptr<AnfrageAbbruch> abbruch)
{
    // Counts down however the call ends, unless the reply takes the count over.
    struct Zaehlung
    {
        std::shared_ptr<int> n;
        bool uebergeben = false;
        ~Zaehlung()
        {
            if (!uebergeben)
                --*n;
        }
    } zaehlung{m_laufend};
    ++*zaehlung.n;
    auto t = m_innen->oeffnen(std::move(anfrage), std::move(abbruch));
    std::unique_ptr<HttpAntwortStrom> strom = co_await t;
    zaehlung.uebergeben = true;
    co_return std::make_unique<MitgezaehlterStrom>(std::move(strom), zaehlung.n);
}

void MitzaehlenderClient::close()
{
    m_innen->close();
}

} // namespace norvana::test
