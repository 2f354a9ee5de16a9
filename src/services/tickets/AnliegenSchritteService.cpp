#include "services/tickets/AnliegenSchritteService.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/tickets/GeteiltesErgebnis.h"
#include "services/tickets/Sendung.h"

#include <algorithm>
#include <chrono>

namespace norvana {

struct AnliegenSchritteService::Laufend : GeteiltesErgebnis<std::optional<AnliegenKette>>
{
};

// A request slot: taken at once while fewer than kPlaetze are held, else the
// fetch waits at the end of the queue until _freiGeben hands one on.
struct AnliegenSchritteService::Platz
{
    AnliegenSchritteService* dienst;
    bool await_ready() const noexcept
    {
        if (dienst->m_aktiv >= kPlaetze)
            return false;
        ++dienst->m_aktiv;
        return true;
    }
    void await_suspend(std::coroutine_handle<> h) { dienst->m_wartende.push_back(h); }
    void await_resume() const noexcept {}
};

std::unique_ptr<AnliegenSchritteService> AnliegenSchritteService::standard()
{
    return std::make_unique<AnliegenSchritteService>(&Dienste::hole<ApiService>(), &Dienste::hole<DeviceKeyService>());
}

AnliegenSchritteService::AnliegenSchritteService(ApiKern* api, DeviceKeyService* geraete,
                                                 std::unique_ptr<HttpClient> client)
    : m_api(api), m_geraete(geraete), m_client(std::move(client))
{
    if (!m_client)
        m_client = HttpClientFactory::createPinnedHttpClient();
}

AnliegenSchritteService::~AnliegenSchritteService()
{
    // Running requests end later with an error and find the service gone;
    // fetches waiting for a slot end now.
    *m_lebt = false;
    m_client->close();
    const auto wartende = std::move(m_wartende);
    m_wartende.clear();
    for (const std::coroutine_handle<> h : wartende)
        h.resume();
}

HttpKopfzeilen AnliegenSchritteService::_headers(const ApiKern* api, const DeviceKeyService* geraete)
{
    return eigenerAbruf::kopfzeilen({.userAgent = QByteArrayLiteral("NORVANA-Mitglieder-windows/1.0"),
                                     .token = api ? api->token() : std::nullopt,
                                     .geraeteSchluessel = geraete ? geraete->deviceKey() : std::nullopt,
                                     .schluesselAuchLeer = true});
}

QCoro::Task<std::optional<AnliegenKette>> AnliegenSchritteService::kette(qint64 ticketId,
                                                                         std::optional<qint64> kategorieId, bool frisch)
{
    if (ticketId <= 0)
        co_return std::nullopt;
    if (frisch) {
        vergessen(ticketId);
    } else if (const auto it = m_ketten.constFind(ticketId); it != m_ketten.cend()) {
        if (it->schritte.empty())
            co_return std::nullopt;
        co_return *it;
    }
    if (typOhneKette(kategorieId))
        co_return std::nullopt;
    if (const auto it = m_laufend.constFind(ticketId); it != m_laufend.cend()) {
        Laufend::Warten warten{*it};
        co_return co_await warten;
    }
    const Lebt lebt = m_lebt;
    auto laufend = std::make_shared<Laufend>();
    m_laufend.insert(ticketId, laufend);
    auto holen = _holen(ticketId);
    std::optional<AnliegenKette> ergebnis = co_await holen;
    if (*lebt && m_laufend.value(ticketId) == laufend)
        m_laufend.remove(ticketId);
    laufend->beenden(ergebnis);
    co_return ergebnis;
}

QCoro::Task<std::optional<AnliegenKette>> AnliegenSchritteService::_holen(qint64 ticketId)
{
    const Lebt lebt = m_lebt;
    Platz platz{this};
    co_await platz;
    if (!*lebt)
        co_return std::nullopt;
    std::optional<AnliegenKette> ergebnis;
    try {
        auto anfragen = _anfragen(ticketId);
        ergebnis = co_await anfragen;
    } catch (...) {
        // Every failure is just no chain; the views show their fallback.
        ergebnis.reset();
    }
    if (!*lebt)
        co_return std::nullopt;
    _freiGeben();
    co_return ergebnis;
}

QCoro::Task<std::optional<AnliegenKette>> AnliegenSchritteService::_anfragen(qint64 ticketId)
{
    const Lebt lebt = m_lebt;
    HttpAnfrage anfrage;
    anfrage.methode = QByteArrayLiteral("POST");
    anfrage.url = ServerAdresse::endpunkt(QStringLiteral("/api/anliegen/schritte.php"));
    anfrage.headers = _headers(m_api, m_geraete);
    anfrage.body = json::schreiben(Json{{"ticket_id", ticketId}});
    auto senden = sendeGehalten(m_client, std::move(anfrage), std::chrono::milliseconds(kZeitMs));
    const HttpAntwort antwort = co_await senden;
    if (!*lebt)
        co_return std::nullopt;
    const eigenerAbruf::Antwort gelesen = eigenerAbruf::lesen(antwort);
    if (!gelesen.erfolg())
        co_return std::nullopt;
    AnliegenKette kette = AnliegenKette::ausJson(gelesen.objekt());
    _merken(ticketId, kette);
    if (kette.schritte.empty())
        co_return std::nullopt;
    co_return kette;
}

void AnliegenSchritteService::_merken(qint64 ticketId, const AnliegenKette& kette)
{
    if (kette.schritte.empty() && kette.kategorieId > 0)
        m_ohneKette.insert(kette.kategorieId);
    if (!m_ketten.contains(ticketId)) {
        if (m_ketten.size() >= kSpeicherGrenze && !m_reihenfolge.empty()) {
            m_ketten.remove(m_reihenfolge.front());
            m_reihenfolge.pop_front();
        }
        m_reihenfolge.push_back(ticketId);
    }
    m_ketten.insert(ticketId, kette);
}

void AnliegenSchritteService::_freiGeben()
{
    if (!m_wartende.empty()) {
        // The slot passes to the first waiter; the count stays.
        const std::coroutine_handle<> naechster = m_wartende.front();
        m_wartende.pop_front();
        naechster.resume();
        return;
    }
    m_aktiv = std::max(0, m_aktiv - 1);
}

std::optional<AnliegenKette> AnliegenSchritteService::ausSpeicher(qint64 ticketId) const
{
    const auto it = m_ketten.constFind(ticketId);
    if (it == m_ketten.cend())
        return std::nullopt;
    return *it;
}

void AnliegenSchritteService::vergessen(qint64 ticketId)
{
    if (m_ketten.remove(ticketId) > 0)
        m_reihenfolge.remove(ticketId);
}

bool AnliegenSchritteService::typOhneKette(std::optional<qint64> kategorieId) const
{
    return kategorieId && m_ohneKette.contains(*kategorieId);
}

} // namespace norvana
