#include "services/datenpruefung/DatenPruefungService.h"

#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/tickets/Sendung.h"

namespace norvana {

namespace {

const QString kPfad = QStringLiteral("/api/daten_pruefung/mitglied.php");

Json wertAlsJson(const DatenPruefungWert& wert)
{
    if (const QString* text = std::get_if<QString>(&wert))
        return json::s(*text);
    Json adresse = Json::object();
    for (const auto& [name, text] : std::get<QList<std::pair<QString, QString>>>(wert))
        adresse[json::s(name)] = json::s(text.trimmed());
    return adresse;
}

} // namespace

std::unique_ptr<DatenPruefungService> DatenPruefungService::standard()
{
    return std::make_unique<DatenPruefungService>(&Dienste::hole<ApiService>(), &Dienste::hole<DeviceKeyService>());
}

DatenPruefungService::DatenPruefungService(ApiKern* api, DeviceKeyService* geraete, std::unique_ptr<HttpClient> client,
                                           QObject* parent)
    : QObject(parent), m_api(api), m_geraete(geraete), m_client(std::move(client))
{
    // Refuses every request when the trusted roots cannot be loaded; never the system store.
    if (!m_client)
        m_client = HttpClientFactory::createPinnedHttpClient();
}

DatenPruefungService::~DatenPruefungService()
{
    m_client->close();
}

HttpKopfzeilen DatenPruefungService::_headers() const
{
    eigenerAbruf::Kopf kopf;
    kopf.userAgent = QByteArrayLiteral("NORVANA-Mitglied/1.0");
    kopf.token = m_api ? m_api->token() : std::nullopt;
    std::optional<QString> schluessel = m_geraete ? m_geraete->deviceKey() : std::nullopt;
    if (schluessel && schluessel->isEmpty())
        schluessel.reset();
    kopf.geraeteSchluessel = schluessel;
    return eigenerAbruf::kopfzeilen(kopf);
}

QCoro::Task<HttpAntwort> DatenPruefungService::einmal(QByteArray body)
{
    HttpAnfrage anfrage;
    anfrage.methode = QByteArrayLiteral("POST");
    anfrage.url = ServerAdresse::endpunkt(kPfad);
    anfrage.headers = _headers();
    anfrage.body = std::move(body);
    anfrage.maxKoerper = HttpAnfrage::grenzeJson;
    auto senden = sendeGehalten(m_client, std::move(anfrage), zeitLimit);
    co_return co_await senden;
}

QCoro::Task<DatenPruefungService::Gesendet> DatenPruefungService::_senden(Json body)
{
    const QByteArray text = json::schreiben(body);
    QPointer<DatenPruefungService> self(this);
    auto erst = einmal(text);
    HttpAntwort antwort = co_await erst;
    if (antwort.status == 401 && self && self->m_api && self->m_api->refreshToken()) {
        QPointer<ApiKern> api = self->m_api;
        auto erneuern = api->refreshAccessToken();
        const bool neu = co_await erneuern;
        if (neu && self) {
            auto nochmal = self->einmal(text);
            antwort = co_await nochmal;
        }
    }
    std::optional<Json> objekt = ApiKern::_jsonObjekt(ApiKern::_antwortText(antwort));
    co_return Gesendet{objekt ? std::move(*objekt) : Json::object(), antwort.status};
}

QCoro::Task<DatenPruefungErgebnis> DatenPruefungService::_schreiben(Json body)
{
    try {
        auto senden = _senden(std::move(body));
        const Gesendet g = co_await senden;
        co_return DatenPruefungErgebnis::ausAntwort(g.status, g.daten);
    } catch (...) {
        co_return DatenPruefungErgebnis::fehlschlag();
    }
}

QCoro::Task<DatenPruefungOffen> DatenPruefungService::offenStand()
{
    try {
        auto senden = _senden(Json{{"action", "offen"}});
        const Gesendet g = co_await senden;
        co_return DatenPruefungOffen::ausAntwort(g.status, g.daten);
    } catch (...) {
        co_return DatenPruefungOffen{};
    }
}

QCoro::Task<std::optional<DatenPruefungAnfrage>> DatenPruefungService::offen()
{
    auto stand = offenStand();
    DatenPruefungOffen o = co_await stand;
    co_return std::move(o.anfrage);
}

QCoro::Task<std::optional<QList<DatenPruefungWahl>>> DatenPruefungService::liste(QString art)
{
    try {
        auto senden = _senden(Json{{"action", "liste"}, {"art", json::s(art)}});
        const Gesendet g = co_await senden;
        if (g.status != 200 || !json::wahrheit(g.daten, "success").value_or(false))
            co_return std::nullopt;
        co_return DatenPruefungWahl::liste(json::feld(g.daten, "optionen"));
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<DatenPruefungErgebnis> DatenPruefungService::antworten(qint64 anfrageId, bool ja, QString schritt,
                                                                   DatenPruefungWert wert)
{
    Json body{{"action", "antworten"},
              {"anfrage_id", anfrageId},
              {"schritt", json::s(schritt)},
              {"antwort", ja ? "ja" : "neu"}};
    if (!ja)
        body["wert"] = wertAlsJson(wert);
    auto schreiben = _schreiben(std::move(body));
    co_return co_await schreiben;
}

QCoro::Task<DatenPruefungErgebnis> DatenPruefungService::codeErneut(qint64 anfrageId, QString schritt)
{
    auto schreiben =
        _schreiben(Json{{"action", "code_erneut"}, {"anfrage_id", anfrageId}, {"schritt", json::s(schritt)}});
    co_return co_await schreiben;
}

QCoro::Task<DatenPruefungErgebnis> DatenPruefungService::codePruefen(qint64 anfrageId, QString code, QString schritt)
{
    auto schreiben = _schreiben(Json{
        {"action", "code_pruefen"}, {"anfrage_id", anfrageId}, {"schritt", json::s(schritt)}, {"code", json::s(code)}});
    co_return co_await schreiben;
}

} // namespace norvana
