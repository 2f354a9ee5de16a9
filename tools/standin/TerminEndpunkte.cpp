#include "TerminEndpunkte.h"
#include "StandinServer.h"

namespace norvana::standin {

TerminEndpunkte::TerminEndpunkte(StandinServer& server) : m_server(server)
{
    m_server.bediene(QStringLiteral("GET"), QStringLiteral("/api/termine/my_termine.php"),
                     [this](const Anfrage& a) { return meineTermine(a); });
}

Antwort TerminEndpunkte::meineTermine(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const QDate heute = QDate::currentDate();
    const auto termin = [](qint64 id, const QDate& tag, const QTime& zeit, const char* titel, const char* ort,
                           const char* status) {
        return Json{{"id", id},
                    {"termin_date", json::s(zeitText(QDateTime(tag, zeit)))},
                    {"title", titel},
                    {"ort", ort},
                    {"status", status},
                    {"begleitung", true}};
    };
    Json termine = Json::array();
    termine.push_back(termin(301, heute.addDays(1), QTime(10, 30), "Jobcenter Mitte – Weiterbewilligung",
                             "Jobcenter Berlin Mitte, Seydelstraße 2", "wartet_auf_antwort"));
    termine.push_back(termin(302, heute.addDays(6), QTime(8, 45), "Hausarzt Dr. Brandt – Kontrolle",
                             "Praxis Dr. Brandt, Turmstraße 21", "bestaetigt"));
    return jsonAntwort(Json{{"success", true}, {"termine", termine}, {"pending_count", 1}});
}

} // namespace norvana::standin
