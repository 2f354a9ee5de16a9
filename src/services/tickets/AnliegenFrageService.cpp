#include "services/tickets/AnliegenFrageService.h"
#include "models/tickets/AnliegenWerte.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/tickets/AnliegenSchritteService.h"
#include "services/tickets/GeteiltesErgebnis.h"
#include "services/tickets/Sendung.h"

#include <QUrlQuery>
#include <chrono>

namespace norvana {

namespace {
const QString kPfad = QStringLiteral("/api/anliegen/frage.php");
}

struct AnliegenFrageService::Laufend : GeteiltesErgebnis<std::optional<AnliegenFrage>>
{
};

std::unique_ptr<AnliegenFrageService> AnliegenFrageService::standard()
{
    return std::make_unique<AnliegenFrageService>(&Dienste::hole<ApiService>(), &Dienste::hole<DeviceKeyService>());
}

AnliegenFrageService::AnliegenFrageService(ApiKern* api, DeviceKeyService* geraete, std::unique_ptr<HttpClient> client)
    : m_api(api), m_geraete(geraete), m_client(std::move(client))
{
    if (!m_client)
        m_client = HttpClientFactory::createPinnedHttpClient();
}

AnliegenFrageService::~AnliegenFrageService()
{
    // Running requests end later with an error and find the service gone.
    *m_lebt = false;
    m_client->close();
}

bool AnliegenFrageService::typOhneFrage(std::optional<qint64> kategorieId) const
{
    return kategorieId && m_ohneFrage.contains(*kategorieId);
}

QCoro::Task<std::optional<AnliegenFrage>> AnliegenFrageService::stand(qint64 ticketId,
                                                                      std::optional<qint64> kategorieId)
{
    if (ticketId <= 0 || typOhneFrage(kategorieId))
        co_return std::nullopt;
    if (const auto it = m_laufend.constFind(ticketId); it != m_laufend.cend()) {
        Laufend::Warten warten{*it};
        co_return co_await warten;
    }
    const Lebt lebt = m_lebt;
    auto laufend = std::make_shared<Laufend>();
    m_laufend.insert(ticketId, laufend);
    std::optional<AnliegenFrage> ergebnis;
    try {
        auto holen = _holen(ticketId);
        ergebnis = co_await holen;
    } catch (...) {
        // A failed read is just no question.
        ergebnis.reset();
    }
    if (*lebt && m_laufend.value(ticketId) == laufend)
        m_laufend.remove(ticketId);
    laufend->beenden(ergebnis);
    co_return ergebnis;
}

QCoro::Task<std::optional<AnliegenFrage>> AnliegenFrageService::_holen(qint64 ticketId)
{
    QUrl adresse = ServerAdresse::endpunkt(kPfad);
    QUrlQuery abfrage;
    abfrage.addQueryItem(QStringLiteral("ticket_id"), QString::number(ticketId));
    adresse.setQuery(abfrage);
    const Lebt lebt = m_lebt;
    HttpAnfrage anfrage;
    anfrage.url = adresse;
    anfrage.headers = AnliegenSchritteService::_headers(m_api, m_geraete);
    auto senden = sendeGehalten(m_client, std::move(anfrage), std::chrono::milliseconds(kLesenMs));
    const HttpAntwort antwort = co_await senden;
    if (!*lebt)
        co_return std::nullopt;
    const eigenerAbruf::Antwort gelesen = eigenerAbruf::lesen(antwort);
    if (!gelesen.erfolg())
        co_return std::nullopt;
    AnliegenFrage frage = AnliegenFrage::ausJson(gelesen.objekt());
    _merken(frage);
    if (!frage.hatFrage)
        co_return std::nullopt;
    co_return frage;
}

void AnliegenFrageService::_merken(const AnliegenFrage& frage)
{
    if (!frage.hatFrage && frage.kategorieId > 0)
        m_ohneFrage.insert(frage.kategorieId);
}

QCoro::Task<AnliegenAntwort> AnliegenFrageService::antworten(qint64 ticketId, AnliegenWunsch antwort)
{
    AnliegenAntwort ergebnis;
    if (ticketId <= 0)
        co_return ergebnis;
    Json body{
        {"ticket_id", ticketId},
        {"begleitung", json::s(anliegenBegleitungText(antwort.begleitung))},
        {"uebersetzung", antwort.uebersetzung},
        {"begleiter", antwort.begleiter},
        {"zeit_art", json::s(anliegenZeitArtText(antwort.zeitArt))},
    };
    if (antwort.zeitArt == AnliegenZeitArt::fenster) {
        body["zeit_von"] = json::s(antwort.zeitVon);
        body["zeit_bis"] = json::s(antwort.zeitBis);
    }
    const Lebt lebt = m_lebt;
    try {
        HttpAnfrage anfrage;
        anfrage.methode = QByteArrayLiteral("POST");
        anfrage.url = ServerAdresse::endpunkt(kPfad);
        anfrage.headers = AnliegenSchritteService::_headers(m_api, m_geraete);
        anfrage.body = json::schreiben(body);
        auto senden = sendeGehalten(m_client, std::move(anfrage), std::chrono::milliseconds(kAntwortMs));
        const HttpAntwort r = co_await senden;
        if (!*lebt)
            co_return ergebnis;
        // The body is read before the status: an HTML error page is no answer.
        const std::optional<Json> j = json::parsen(r.body);
        if (!j)
            co_return ergebnis;
        const Json inhalt = j->is_object() ? *j : Json::object();
        if (r.status == 200 && json::wahrheit(inhalt, "success") == true) {
            AnliegenFrage frage = AnliegenFrage::ausJson(inhalt);
            _merken(frage);
            ergebnis.stand = AnliegenAntwortStand::ok;
            ergebnis.frage = std::move(frage);
        } else if (r.status == 409) {
            ergebnis.stand = AnliegenAntwortStand::zuSpaet;
        } else if (r.status == 400) {
            ergebnis.stand = AnliegenAntwortStand::ungueltig;
            const QString feld = anliegen::text(anliegen::feld(inhalt, "feld"));
            if (!feld.isEmpty())
                ergebnis.feld = feld;
        }
    } catch (...) {
        ergebnis = AnliegenAntwort{};
    }
    co_return ergebnis;
}

} // namespace norvana
