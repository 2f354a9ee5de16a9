#include "services/network/HttpClient.h"
#include "basis/Startprotokoll.h"
#include "services/network/AnfrageAbbruch.h"
#include "services/network/TransportFehler.h"
#include "utils/Fehler.h"
#include "utils/Zeitgeber.h"

namespace norvana {

namespace {

// A caller's time limit: gives up on the request when it runs out.
class Frist
{
public:
    explicit Frist(std::optional<std::chrono::milliseconds> limit) : m_limit(limit)
    {
        if (!limit)
            return;
        // On the heap: the request may end inside the timer's own signal.
        m_uhr = new Zeitgeber;
        m_uhr->setEinmalig(true);
        QObject::connect(m_uhr, &Zeitgeber::timeout, abbruch.get(), &AnfrageAbbruch::ausloesen);
        m_uhr->start(limit->count());
    }
    ~Frist()
    {
        if (m_uhr) {
            m_uhr->stop();
            m_uhr->deleteLater();
        }
    }
    Frist(const Frist&) = delete;
    Frist& operator=(const Frist&) = delete;

    // The request ended because the limit ran out.
    bool abgelaufen(const TransportFehler& f) const
    {
        return m_limit && abbruch->istAusgeloest() && f.art() == TransportFehler::Art::aufgegeben;
    }
    ZeitUeberschreitung fehler() const
    {
        return ZeitUeberschreitung(
            QStringLiteral("TimeoutException after %1: Future not completed").arg(Startprotokoll::dauerText(*m_limit)));
    }

    const std::shared_ptr<AnfrageAbbruch> abbruch = std::make_shared<AnfrageAbbruch>();

private:
    std::optional<std::chrono::milliseconds> m_limit;
    Zeitgeber* m_uhr = nullptr;
};

// Where the caller gives a limit, that one governs: silence and the reply
// may last as long.
void stilleBis(HttpAnfrage& anfrage, std::optional<std::chrono::milliseconds> zeitLimit)
{
    if (zeitLimit && anfrage.stilleLimit.count() > 0 && anfrage.stilleLimit < *zeitLimit)
        anfrage.stilleLimit = *zeitLimit;
    if (zeitLimit && anfrage.frist.count() > 0 && anfrage.frist < *zeitLimit)
        anfrage.frist = *zeitLimit;
}

} // namespace

QCoro::Task<std::optional<QByteArray>> HttpAntwortStrom::stueck(std::optional<std::chrono::milliseconds> zeitLimit)
{
    if (m_ganzGelesen)
        co_return std::nullopt;
    m_ganzGelesen = true;
    auto lesen = koerper(zeitLimit);
    QByteArray alles = co_await lesen;
    if (alles.isEmpty())
        co_return std::nullopt;
    co_return alles;
}

QCoro::Task<HttpAntwort> HttpClient::send(HttpAnfrage anfrage, std::optional<std::chrono::milliseconds> zeitLimit)
{
    Frist frist(zeitLimit);
    stilleBis(anfrage, zeitLimit);
    try {
        auto offen = oeffnen(std::move(anfrage), frist.abbruch);
        std::unique_ptr<HttpAntwortStrom> strom = co_await offen;
        auto lesen = strom->koerper();
        QByteArray body = co_await lesen;
        HttpAntwort antwort;
        antwort.status = strom->status();
        antwort.headers = strom->headers();
        antwort.body = std::move(body);
        co_return antwort;
    } catch (const TransportFehler& f) {
        if (!frist.abgelaufen(f))
            throw;
    }
    throw frist.fehler();
}

QCoro::Task<HttpAntwort> HttpClient::send(QByteArray methode, QUrl url, HttpKopfzeilen headers, QByteArray body,
                                          std::optional<std::chrono::milliseconds> zeitLimit)
{
    HttpAnfrage anfrage;
    anfrage.methode = std::move(methode);
    anfrage.url = std::move(url);
    anfrage.headers = std::move(headers);
    anfrage.body = std::move(body);
    // A request for JSON; a download builds its own HttpAnfrage.
    auto t = send(std::move(anfrage), zeitLimit);
    co_return co_await t;
}

QCoro::Task<HttpAntwort> HttpClient::get(QUrl url, HttpKopfzeilen headers, std::optional<std::chrono::milliseconds> zeitLimit)
{
    auto t = send(QByteArrayLiteral("GET"), std::move(url), std::move(headers), QByteArray(), zeitLimit);
    co_return co_await t;
}

QCoro::Task<HttpAntwort> HttpClient::post(QUrl url, HttpKopfzeilen headers, QByteArray body,
                                          std::optional<std::chrono::milliseconds> zeitLimit)
{
    auto t = send(QByteArrayLiteral("POST"), std::move(url), std::move(headers), std::move(body), zeitLimit);
    co_return co_await t;
}

QCoro::Task<std::unique_ptr<HttpAntwortStrom>> HttpClient::kopfHolen(HttpAnfrage anfrage, std::chrono::milliseconds zeitLimit)
{
    Frist frist(zeitLimit);
    stilleBis(anfrage, zeitLimit);
    try {
        auto offen = oeffnen(std::move(anfrage), frist.abbruch);
        co_return co_await offen;
    } catch (const TransportFehler& f) {
        if (!frist.abgelaufen(f))
            throw;
    }
    throw frist.fehler();
}

} // namespace norvana
