#include "AufgabenEndpunkte.h"
#include "StandinServer.h"

namespace norvana::standin {

AufgabenEndpunkte::AufgabenEndpunkte(StandinServer& server) : m_server(server)
{
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/mitglied_aufgabe/member.php"),
                     [this](const Anfrage& a) { return aufgabe(a); });
}

Antwort AufgabenEndpunkte::aufgabe(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const QString aktion = koerper ? json::text(*koerper, "action").value_or(QString()) : QString();
    if (aktion == QLatin1String("liste"))
        return jsonAntwort(Json{{"success", true}, {"offen", Json::array()}, {"erledigt", Json::array()}, {"zaehler", 0}});
    if (aktion == QLatin1String("get"))
        return fehlerAntwort(404, QStringLiteral("Aufgabe nicht gefunden."));
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

} // namespace norvana::standin
