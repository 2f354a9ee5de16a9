#include "KartenEndpunkte.h"

#include "KartenSchreiber.h"
#include "StandinServer.h"

#include <cmath>
#include <numbers>

namespace norvana::standin {

namespace {

// Metres east and north of the demo town's centre, and back.
GeoPunkt demoPunkt(double ost, double nord)
{
    const GeoPunkt m = test::demoKarte::mitte();
    return {m.lat + nord / 111320.0, m.lon + ost / (111320.0 * std::cos(m.lat * std::numbers::pi / 180))};
}

QPointF demoMeter(GeoPunkt p)
{
    const GeoPunkt m = test::demoKarte::mitte();
    return {(p.lon - m.lon) * 111320.0 * std::cos(m.lat * std::numbers::pi / 180), (p.lat - m.lat) * 111320.0};
}

struct DemoOrt
{
    const char* wort;
    double ost;
    double nord;
};

// The demo appointments' places, moved into the demo town.
constexpr DemoOrt demoOrte[] = {
    {"seydelstraße", 420, 330},
    {"jobcenter", 420, 330},
    {"turmstraße", -760, 1020},
    {"praxis dr. brandt", -760, 1020},
    {"müllerstraße", 1240, 260},
    {"bürgeramt", 1240, 260},
    {"hauptstraße", 0, 0},
    {"brückenallee", 0, 600},
    {"musterallee", 0, 600},
    {"stadtpark", -650, 550},
    {"mathilde-jacob-platz", -300, -420},
    {"bezirksamt", -300, -420},
};

std::optional<GeoPunkt> punktLesen(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char(','));
    if (teile.size() != 2)
        return std::nullopt;
    bool ok1 = false;
    bool ok2 = false;
    const GeoPunkt p{teile[0].toDouble(&ok1), teile[1].toDouble(&ok2)};
    if (!ok1 || !ok2 || !std::isfinite(p.lat) || !std::isfinite(p.lon))
        return std::nullopt;
    return p;
}

} // namespace

KartenEndpunkte::KartenEndpunkte(StandinServer& server) : m_server(server), m_archiv(test::demoKarte::archiv())
{
    server.bediene(QStringLiteral("GET"), archivPfad(),
                   [this](const Anfrage& anfrage) { return test::bereichsAntwort(m_archiv, anfrage); });
    server.bediene(QStringLiteral("GET"), QStringLiteral("/api/karte/info.php"),
                   [this](const Anfrage& a) { return info(a); });
    server.bediene(QStringLiteral("GET"), QStringLiteral("/api/karte/suche.php"),
                   [this](const Anfrage& a) { return suche(a); });
    server.bediene(QStringLiteral("GET"), QStringLiteral("/api/karte/route.php"),
                   [this](const Anfrage& a) { return route(a); });
}

QString KartenEndpunkte::archivPfad()
{
    return QStringLiteral("/api/karte/") + QLatin1String(test::demoKarte::dateiname);
}

Antwort KartenEndpunkte::info(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    return jsonAntwort(Json{{"karte", test::demoKarte::dateiname}});
}

GeoPunkt KartenEndpunkte::punktIm(double ost, double nord)
{
    return demoPunkt(ost, nord);
}

std::optional<GeoPunkt> KartenEndpunkte::ortVon(const QString& suchtext)
{
    const QString klein = suchtext.toLower();
    for (const DemoOrt& o : demoOrte)
        if (klein.contains(QString::fromUtf8(o.wort)))
            return demoPunkt(o.ost, o.nord);
    return std::nullopt;
}

Antwort KartenEndpunkte::suche(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const QString q = anfrage.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
    Json treffer = Json::array();
    if (const std::optional<GeoPunkt> ort = ortVon(q)) {
        // As the real search answers: a point of interest nearby first, then the address itself.
        const GeoPunkt daneben = demoPunkt(demoMeter(*ort).x() + 60, demoMeter(*ort).y() + 40);
        treffer.push_back(Json{{"art", "poi"}, {"lat", daneben.lat}, {"lon", daneben.lon}});
        treffer.push_back(Json{{"art", "adresse"},
                               {"lat", json::s(QString::number(ort->lat, 'f', 6))},
                               {"lon", json::s(QString::number(ort->lon, 'f', 6))}});
    }
    m_server.melde(QStringLiteral("Karte: Suche \"%1\": %2 Treffer").arg(q).arg(treffer.size()));
    return jsonAntwort(Json{{"treffer", treffer}});
}

QList<GeoPunkt> KartenEndpunkte::weg(GeoPunkt von, GeoPunkt nach, bool auto_)
{
    const QPointF a = demoMeter(von);
    const QPointF b = demoMeter(nach);
    QList<GeoPunkt> punkte{von};
    if (auto_) {
        // Down to the main road, along it, and up the side street.
        punkte << demoPunkt(a.x(), 0) << demoPunkt(b.x(), 0);
    } else {
        punkte << demoPunkt(a.x(), b.y());
    }
    punkte << nach;
    return punkte;
}

Antwort KartenEndpunkte::route(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<GeoPunkt> von =
        punktLesen(anfrage.query.queryItemValue(QStringLiteral("von"), QUrl::FullyDecoded));
    const std::optional<GeoPunkt> nach =
        punktLesen(anfrage.query.queryItemValue(QStringLiteral("nach"), QUrl::FullyDecoded));
    const QString art = anfrage.query.queryItemValue(QStringLiteral("art"), QUrl::FullyDecoded);
    if (!von || !nach || (art != QLatin1String("fuss") && art != QLatin1String("auto")))
        return fehlerAntwort(400, QStringLiteral("Ungültige Route."));
    Json punkte = Json::array();
    for (const GeoPunkt& p : weg(*von, *nach, art == QLatin1String("auto")))
        punkte.push_back(Json::array({p.lon, p.lat}));
    m_server.melde(QStringLiteral("Karte: Route %1 mit %2 Punkten").arg(art).arg(punkte.size()));
    return jsonAntwort(Json{{"punkte", punkte}});
}

} // namespace norvana::standin
