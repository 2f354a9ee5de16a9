#include "services/karte/KarteDienst.h"

#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/karte/KarteHilfen.h"
#include "services/karte/KartenBereichsQuelle.h"
#include "services/karte/KartenStil.h"
#include "services/karte/Pmtiles.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/network/TransportFehler.h"
#include "services/tickets/Sendung.h"
#include "utils/FormatFehler.h"
#include "utils/Uhr.h"

#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <cmath>

namespace norvana {

namespace {

const QString infoPfad = QStringLiteral("/api/karte/info.php");
const QString suchePfad = QStringLiteral("/api/karte/suche.php");
const QString routePfad = QStringLiteral("/api/karte/route.php");

void konsole(const QString& anfang, std::exception_ptr fehler)
{
    qDebug().noquote() << anfang + fehlerText(fehler);
}

// Percent-encodes everything outside the unreserved characters, so that a "+"
// or "&" in a search text reaches the server as itself.
QString abfrage(const QList<QPair<QString, QString>>& werte)
{
    QStringList teile;
    for (const auto& [name, wert] : werte)
        teile << QString::fromLatin1(QUrl::toPercentEncoding(name)) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(wert));
    return teile.join(QLatin1Char('&'));
}

// A decimal number as text: digits with an optional point and exponent, blanks
// around allowed; no comma, no "NaN" or "Infinity".
std::optional<double> dezimal(const QString& text)
{
    static const QRegularExpression muster(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?\\z"));
    const QString t = text.trimmed();
    if (!muster.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

// A value as its text: a text as it is, anything else as JSON writes it.
QString textForm(const Json& wert)
{
    if (wert.is_string())
        return json::q(wert.get<std::string>());
    return json::q(wert.dump());
}

// A reply whose head has come and whose body is empty.
class LeererStrom final : public HttpAntwortStrom
{
public:
    explicit LeererStrom(int status) : m_status(status) {}
    int status() const override { return m_status; }
    const HttpKopfzeilen& headers() const override { return m_kopf; }
    QCoro::Task<QByteArray> koerper(std::optional<std::chrono::milliseconds>) override { co_return QByteArray(); }

private:
    int m_status;
    HttpKopfzeilen m_kopf;
};

// The client the archive is read through: the service's own client, with the
// service's two headers and one refresh on 401 for addresses under the API.
class KachelClient final : public HttpClient
{
public:
    explicit KachelClient(KarteDienst* dienst) : m_dienst(dienst), m_client(dienst->clientGeteilt()) {}

    QCoro::Task<std::unique_ptr<HttpAntwortStrom>> oeffnen(HttpAnfrage anfrage,
                                                           std::shared_ptr<AnfrageAbbruch> abbruch) override
    {
        if (m_zu)
            throw TransportFehler(TransportFehler::Art::abgebrochen, QStringLiteral("Kachelclient geschlossen"));
        const bool unterApi = anfrage.url.toString().startsWith(ServerAdresse::apiBasis().toString() + '/');
        const std::shared_ptr<HttpClient> client = m_client;
        auto erst = client->oeffnen(_kopie(anfrage, unterApi), abbruch);
        std::unique_ptr<HttpAntwortStrom> strom = co_await erst;
        QPointer<ApiKern> api = m_dienst ? m_dienst->api() : nullptr;
        if (!unterApi || strom->status() != 401 || !api || !api->refreshToken())
            co_return std::move(strom);
        try {
            auto rest = strom->koerper();
            co_await rest;
        } catch (...) {
            // Only read to free the connection; its content does not matter.
        }
        strom.reset();
        auto erneuern = api->refreshAccessToken();
        const bool neu = co_await erneuern;
        if (!neu || !m_dienst)
            co_return std::make_unique<LeererStrom>(401);
        auto zweit = client->oeffnen(_kopie(anfrage, unterApi), abbruch);
        auto ergebnis = co_await zweit;
        co_return ergebnis;
    }

    void close() override { m_zu = true; }

private:
    // Same method, address and headers, the service's two replacing those of
    // the same name (only under the API), and no body.
    HttpAnfrage _kopie(const HttpAnfrage& anfrage, bool unterApi) const
    {
        HttpAnfrage kopie = anfrage;
        kopie.body.clear();
        if (unterApi && m_dienst) {
            for (const QPair<QByteArray, QByteArray>& eigene : m_dienst->_kopf()) {
                kopie.headers.removeIf([&eigene](const QPair<QByteArray, QByteArray>& zeile) {
                    return QByteArrayView(zeile.first).compare(eigene.first, Qt::CaseInsensitive) == 0;
                });
                kopie.headers.append(eigene);
            }
        }
        return kopie;
    }

    QPointer<KarteDienst> m_dienst;
    std::shared_ptr<HttpClient> m_client;
    bool m_zu = false;
};

// Keeps the archive's client alive as long as the archive.
struct KachelHalter
{
    std::unique_ptr<HttpClient> client;
    std::shared_ptr<PmtilesArchiv> archiv;
};

} // namespace

std::unique_ptr<KarteDienst> KarteDienst::standard()
{
    return std::make_unique<KarteDienst>(&Dienste::hole<ApiService>());
}

KarteDienst::KarteDienst(ApiKern* api, std::unique_ptr<HttpClient> client, QObject* parent)
    : QObject(parent), m_api(api), m_client(std::move(client))
{
    // Refuses every request when the trusted roots cannot be loaded; never the system store.
    if (!m_client)
        m_client = HttpClientFactory::createPinnedHttpClient();
}

KarteDienst::~KarteDienst()
{
    m_client->close();
}

ApiKern* KarteDienst::api() const
{
    return m_api;
}

std::unique_ptr<HttpClient> KarteDienst::kachelClient()
{
    return std::make_unique<KachelClient>(this);
}

HttpKopfzeilen KarteDienst::_kopf() const
{
    eigenerAbruf::Kopf kopf;
    kopf.userAgent = QByteArrayLiteral("NORVANA-Mitglied/1.0");
    kopf.jsonInhalt = false;
    kopf.token = m_api ? m_api->token() : std::nullopt;
    return eigenerAbruf::kopfzeilen(kopf);
}

QString KarteDienst::_punkt(GeoPunkt p)
{
    return QString::number(p.lat, 'f', 6) + QLatin1Char(',') + QString::number(p.lon, 'f', 6);
}

std::optional<QString> KarteDienst::_suchtext(const QString& text)
{
    static const QRegularExpression leer(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    QStringList woerter = text.trimmed().split(leer, Qt::SkipEmptyParts);
    QString q = woerter.mid(0, 8).join(QLatin1Char(' '));
    if (q.size() > 100)
        q.truncate(100);
    if (q.size() < 3)
        return std::nullopt;
    return q;
}

std::optional<GeoPunkt> KarteDienst::besterTreffer(const Json& treffer)
{
    if (!treffer.is_array())
        return std::nullopt;
    for (const char* art : {"adresse", "poi", "strasse"}) {
        for (const Json& t : treffer) {
            if (!t.is_object() || json::text(t, "art") != QLatin1String(art))
                continue;
            const Json* lat = json::feld(t, "lat");
            const Json* lon = json::feld(t, "lon");
            if (!lat || !lon)
                continue;
            const std::optional<double> b = dezimal(textForm(*lat));
            const std::optional<double> l = dezimal(textForm(*lon));
            if (b && l)
                return GeoPunkt{*b, *l};
        }
    }
    return std::nullopt;
}

QCoro::Task<HttpAntwort> KarteDienst::_holen(QUrl url)
{
    QPointer<KarteDienst> self(this);
    HttpAnfrage anfrage;
    anfrage.url = url;
    anfrage.headers = _kopf();
    anfrage.maxKoerper = HttpAnfrage::grenzeJson;
    auto erst = sendeGehalten(m_client, anfrage, zeitLimit);
    HttpAntwort antwort = co_await erst;
    if (!self)
        throw Fehler(QStringLiteral("KarteDienst: closed"));
    if (antwort.status != 401 || !m_api || !m_api->refreshToken())
        co_return antwort;
    QPointer<ApiKern> api = m_api;
    auto erneuern = api->refreshAccessToken();
    const bool neu = co_await erneuern;
    if (!self)
        throw Fehler(QStringLiteral("KarteDienst: closed"));
    if (!neu)
        co_return antwort;
    anfrage.headers = _kopf();
    auto nochmal = sendeGehalten(m_client, anfrage, zeitLimit);
    auto ergebnis = co_await nochmal;
    co_return ergebnis;
}

void KarteDienst::pausieren()
{
    m_pauseBis = Uhr::jetzt().addSecs(pause.count());
}

// ---- map file and tile source ---------------------------------------------------

QCoro::Task<std::optional<QString>> KarteDienst::karteDatei()
{
    if (m_pauseBis && Uhr::jetzt() < *m_pauseBis)
        co_return std::nullopt;
    // The local copy: a request that fails at once has dropped the held one already.
    GeteilteZukunft<std::optional<QString>> zukunft;
    if (m_datei) {
        zukunft = *m_datei;
    } else {
        m_datei = zukunft;
        auto lauf = dateiLauf(zukunft);
    }
    auto warten = zukunft.warten();
    auto ergebnis = co_await warten;
    co_return ergebnis;
}

QCoro::Task<std::optional<QString>> KarteDienst::_dateiHolen()
{
    try {
        auto holen = _holen(ServerAdresse::endpunkt(infoPfad));
        const HttpAntwort antwort = co_await holen;
        const std::optional<Json> body = json::parsen(antwort.body);
        if (!body)
            throw FormatFehler(QStringLiteral("info.php: kein JSON"));
        const std::optional<QString> datei = json::text(*body, "karte");
        if (antwort.status == 200 && datei && kKarteDateiMuster().match(*datei).hasMatch())
            co_return datei;
    } catch (...) {
        konsole(QStringLiteral("[Karte] info.php: "), std::current_exception());
    }
    co_return std::nullopt;
}

QCoro::Task<> KarteDienst::dateiLauf(GeteilteZukunft<std::optional<QString>> zukunft)
{
    QPointer<KarteDienst> self(this);
    auto holen = _dateiHolen();
    const std::optional<QString> datei = co_await holen;
    if (self && !datei) {
        if (m_datei == zukunft)
            m_datei.reset();
        pausieren();
    }
    zukunft.beenden(datei);
}

QCoro::Task<std::shared_ptr<PmtilesArchiv>> KarteDienst::kachelQuelle()
{
    if (m_quelle) {
        const auto zukunft = *m_quelle;
        auto warten = zukunft.warten();
        auto ergebnis = co_await warten;
        co_return ergebnis;
    }
    QPointer<KarteDienst> self(this);
    auto datei = karteDatei();
    const std::optional<QString> name = co_await datei;
    if (!name || !self)
        co_return std::shared_ptr<PmtilesArchiv>();
    // Another caller may have started the opening while the name came.
    GeteilteZukunft<std::shared_ptr<PmtilesArchiv>> zukunft;
    if (m_quelle) {
        zukunft = *m_quelle;
    } else {
        m_quelle = zukunft;
        auto lauf = quelleLauf(*name, zukunft);
    }
    auto warten = zukunft.warten();
    auto ergebnis = co_await warten;
    co_return ergebnis;
}

QCoro::Task<std::shared_ptr<PmtilesArchiv>> KarteDienst::_quelleOeffnen(QString datei)
{
    try {
        const QUrl adresse = karteAdresse(datei);
        auto halter = std::make_shared<KachelHalter>();
        halter->client = kachelClient();
        auto oeffnen = PmtilesArchiv::oeffnen(std::make_shared<KartenBereichsQuelle>(*halter->client, adresse));
        halter->archiv = co_await oeffnen;
        co_return std::shared_ptr<PmtilesArchiv>(halter, halter->archiv.get());
    } catch (...) {
        konsole(QStringLiteral("[Karte] Kartendatei: "), std::current_exception());
    }
    co_return std::shared_ptr<PmtilesArchiv>();
}

QCoro::Task<> KarteDienst::quelleLauf(QString datei, GeteilteZukunft<std::shared_ptr<PmtilesArchiv>> zukunft)
{
    QPointer<KarteDienst> self(this);
    auto oeffnen = _quelleOeffnen(datei);
    std::shared_ptr<PmtilesArchiv> quelle = co_await oeffnen;
    if (self && !quelle) {
        if (m_quelle == zukunft)
            m_quelle.reset();
        m_datei.reset();
        pausieren();
    }
    zukunft.beenden(std::move(quelle));
}

// ---- style ------------------------------------------------------------------------

QCoro::Task<std::shared_ptr<const KartenStil>> KarteDienst::thema(bool dunkel)
{
    if (!m_stile.contains(dunkel)) {
        GeteilteZukunft<std::shared_ptr<const KartenStil>> neu;
        m_stile.insert(dunkel, neu);
        try {
            karteRessourcenLaden();
            QFile datei(dunkel ? QStringLiteral(":/assets/karte/ebenen_dunkel.json")
                               : QStringLiteral(":/assets/karte/ebenen_hell.json"));
            if (!datei.open(QIODevice::ReadOnly))
                throw Fehler(QStringLiteral("Kartenstil: ") + datei.fileName() + QStringLiteral(" fehlt"));
            const std::optional<Json> ebenen = json::parsen(datei.readAll());
            if (!ebenen || !ebenen->is_array())
                throw FormatFehler(QStringLiteral("Kartenstil: keine Ebenenliste"));
            neu.beenden(karteThema(*ebenen, dunkel));
        } catch (...) {
            neu.scheitern(std::current_exception());
        }
    }
    const auto zukunft = m_stile.value(dunkel);
    auto warten = zukunft.warten();
    auto ergebnis = co_await warten;
    co_return ergebnis;
}

// ---- address search ---------------------------------------------------------------

QCoro::Task<std::optional<GeoPunkt>> KarteDienst::adresse(QString text)
{
    const std::optional<QString> q = _suchtext(text);
    if (!q)
        co_return std::nullopt;
    GeteilteZukunft<std::optional<GeoPunkt>> zukunft;
    if (const auto gehalten = m_adressen.constFind(*q); gehalten != m_adressen.cend()) {
        zukunft = *gehalten;
    } else {
        m_adressen.insert(*q, zukunft);
        auto lauf = adresseLauf(*q, zukunft);
    }
    auto warten = zukunft.warten();
    auto ergebnis = co_await warten;
    co_return ergebnis;
}

QCoro::Task<> KarteDienst::adresseLauf(QString q, GeteilteZukunft<std::optional<GeoPunkt>> zukunft)
{
    QPointer<KarteDienst> self(this);
    std::optional<GeoPunkt> punkt;
    bool behalten = false;
    try {
        auto holen = _holen(ServerAdresse::endpunkt(suchePfad + '?' + abfrage({{QStringLiteral("q"), q}})));
        const HttpAntwort antwort = co_await holen;
        if (antwort.status == 200) {
            const std::optional<Json> body = json::parsen(antwort.body);
            if (!body)
                throw FormatFehler(QStringLiteral("suche.php: kein JSON"));
            const Json* treffer = json::feld(*body, "treffer");
            punkt = besterTreffer(treffer && treffer->is_array() ? *treffer : Json::array());
            behalten = true;
        }
    } catch (...) {
        konsole(QStringLiteral("[Karte] suche.php: "), std::current_exception());
    }
    if (self && !behalten && m_adressen.value(q) == zukunft)
        m_adressen.remove(q);
    zukunft.beenden(punkt);
}

// ---- routes -------------------------------------------------------------------------

QCoro::Task<std::optional<QList<GeoPunkt>>> KarteDienst::route(GeoPunkt von, GeoPunkt nach)
{
    // Nearly antipodal points still count as far; only a coordinate that is no number has no distance.
    const std::optional<qint64> meter = entfernungMeter(von, nach);
    const QString art = meter && *meter <= 2000 ? QStringLiteral("fuss") : QStringLiteral("auto");
    const QString schluessel = _punkt(von) + QLatin1Char('|') + _punkt(nach) + QLatin1Char('|') + art;
    GeteilteZukunft<std::optional<QList<GeoPunkt>>> zukunft;
    if (const auto gehalten = m_routen.constFind(schluessel); gehalten != m_routen.cend()) {
        zukunft = *gehalten;
    } else {
        m_routen.insert(schluessel, zukunft);
        auto lauf = routeLauf(schluessel, von, nach, art, zukunft);
    }
    auto warten = zukunft.warten();
    auto ergebnis = co_await warten;
    co_return ergebnis;
}

QCoro::Task<> KarteDienst::routeLauf(QString schluessel, GeoPunkt von, GeoPunkt nach, QString art,
                                     GeteilteZukunft<std::optional<QList<GeoPunkt>>> zukunft)
{
    QPointer<KarteDienst> self(this);
    std::optional<QList<GeoPunkt>> punkte;
    bool behalten = false;
    try {
        auto holen = _holen(ServerAdresse::endpunkt(routePfad + '?'
                                                    + abfrage({{QStringLiteral("von"), _punkt(von)},
                                                               {QStringLiteral("nach"), _punkt(nach)},
                                                               {QStringLiteral("art"), art}})));
        const HttpAntwort antwort = co_await holen;
        if (antwort.status == 200) {
            const std::optional<Json> body = json::parsen(antwort.body);
            if (!body)
                throw FormatFehler(QStringLiteral("route.php: kein JSON"));
            behalten = true;
            const Json* liste = json::feld(*body, "punkte");
            QList<GeoPunkt> gelesen;
            if (liste && liste->is_array()) {
                for (const Json& paar : *liste) {
                    if (!paar.is_array() || paar.size() < 2 || !paar[0].is_number() || !paar[1].is_number())
                        continue;
                    gelesen.append(GeoPunkt{paar[1].get<double>(), paar[0].get<double>()});
                }
            }
            if (gelesen.size() >= 2)
                punkte = std::move(gelesen);
        }
    } catch (...) {
        konsole(QStringLiteral("[Karte] route.php: "), std::current_exception());
    }
    if (self && !behalten && m_routen.value(schluessel) == zukunft)
        m_routen.remove(schluessel);
    zukunft.beenden(punkte);
}

} // namespace norvana
