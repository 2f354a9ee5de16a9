#include "WetterEndpunkte.h"
#include "StandinServer.h"

#include <cmath>

namespace norvana::standin {

namespace {

// With the device's own offset: the client shows the place's wall-clock time.
std::string wetterZeit(const QDateTime& zeit)
{
    return json::s(zeit.toOffsetFromUtc(zeit.offsetFromUtc()).toString(Qt::ISODate));
}

} // namespace

WetterEndpunkte::WetterEndpunkte(StandinServer& server) : m_server(server)
{
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/member/wetter.php"),
                     [this](const Anfrage& a) { return wetter(a); });
}

Antwort WetterEndpunkte::wetter(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    if (!koerper || json::text(*koerper, "action") != QLatin1String("get"))
        return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
    return jsonAntwort(lage(QDateTime::currentDateTime()));
}

Json WetterEndpunkte::lage(const QDateTime& jetzt)
{
    const QDate heute = jetzt.date();
    const QDateTime stunde(heute, QTime(jetzt.time().hour(), 0));
    // A mild day that turns to showers in the afternoon and gets cold at night.
    Json stunden = Json::array();
    for (int i = 0; i < 40; ++i) {
        const QDateTime z = stunde.addSecs(i * 3600);
        const int h = z.time().hour();
        const double temp = 7.0 + 5.5 * std::sin((h - 9) * M_PI / 12.0) - (z.date() > heute ? 1.5 : 0.0);
        const bool schauer = (h >= 15 && h <= 17) || (z.date() > heute && h >= 10 && h <= 12);
        stunden.push_back(Json{{"zeit", json::s(z.toString(Qt::ISODate))},
                               {"temp", std::round(temp * 10) / 10},
                               {"code", schauer             ? 80
                                        : h >= 7 && h <= 16 ? 2
                                                            : 1},
                               {"regen", schauer ? 70 : 10},
                               {"mm", schauer ? 0.6 : 0.0},
                               {"tag", h >= 7 && h <= 16}});
    }
    Json tage = Json::array();
    const int codes[] = {61, 3, 0, 71, 2, 95, 45};
    for (int i = 1; i <= 7; ++i)
        tage.push_back(Json{{"datum", json::s(heute.addDays(i).toString(Qt::ISODate))},
                            {"code", codes[i - 1]},
                            {"min", 1 + i % 3},
                            {"max", 8 + (i * 3) % 5},
                            {"regen", (i * 23) % 90},
                            {"auf", json::s(QStringLiteral("07:%1").arg(10 + i, 2, 10, QLatin1Char('0')))},
                            {"unter", "16:02"}});
    const QDateTime sturmBis(heute, QTime(22, 0));
    return Json{{"success", true},
                {"verfuegbar", true},
                {"veraltet", false},
                {"ort", "Berlin-Moabit"},
                {"stand", wetterZeit(jetzt.addSecs(-20 * 60))},
                {"jetzt",
                 {{"temp", 11.2},
                  {"gefuehlt", 9.5},
                  {"code", 3},
                  {"tag", true},
                  {"wind", 14},
                  {"feuchte", 72},
                  {"quelle", "dwd"}}},
                {"heute",
                 {{"datum", json::s(heute.toString(Qt::ISODate))},
                  {"code", 80},
                  {"min", 6},
                  {"max", 13},
                  {"regen", 60},
                  {"auf", "07:09"},
                  {"unter", "16:01"}}},
                {"stunden", stunden},
                {"tage", tage},
                {"warnungen", Json::array({Json{{"stufe", 2},
                                                {"gruppe", "sturm"},
                                                {"ereignis", "STURMBÖEN"},
                                                {"titel", "Amtliche WARNUNG vor STURMBÖEN"},
                                                {"bis", wetterZeit(sturmBis)}}})}};
}

} // namespace norvana::standin
