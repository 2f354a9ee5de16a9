#include "RechnerEndpunkte.h"
#include "StandinServer.h"

#include <memory>

namespace norvana::standin {

namespace {

struct RechnerVerlaufDaten
{
    Json eintraege = Json::array();
    qint64 naechsteId = 3;
};

Antwort rechnerErfolg(Json j = Json::object())
{
    j["success"] = true;
    return jsonAntwort(j);
}

} // namespace

void RechnerEndpunkte::anbieten(StandinServer& server)
{
    auto daten = std::make_shared<RechnerVerlaufDaten>();
    // Two calculations of an earlier session, newest first.
    daten->eintraege.push_back(Json{{"id", 2}, {"ausdruck", "1234,5+1"}, {"ergebnis", "1.235,5"}});
    daten->eintraege.push_back(Json{{"id", 1}, {"ausdruck", "200+10%"}, {"ergebnis", "220"}});
    server.bediene(QStringLiteral("POST"), QLatin1String(VerlaufPfad), [&server, daten](const Anfrage& a) {
        if (!server.angemeldet(a))
            return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
        const std::optional<Json> koerper = jsonKoerper(a);
        if (!koerper)
            return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
        const QString aktion = json::text(*koerper, "action").value_or(QString());
        if (aktion == QLatin1String("list"))
            return rechnerErfolg(Json{{"eintraege", daten->eintraege}});
        if (aktion == QLatin1String("add")) {
            const std::optional<QString> ausdruck = json::text(*koerper, "ausdruck");
            const std::optional<QString> ergebnis = json::text(*koerper, "ergebnis");
            if (!ausdruck || !ergebnis)
                return fehlerAntwort(400, QStringLiteral("Rechnung fehlt."));
            Json e{{"id", daten->naechsteId++}, {"ausdruck", json::s(*ausdruck)}, {"ergebnis", json::s(*ergebnis)}};
            daten->eintraege.insert(daten->eintraege.begin(), std::move(e));
            return rechnerErfolg();
        }
        if (aktion == QLatin1String("delete")) {
            const Json* id = json::feld(*koerper, "id");
            if (!id || !id->is_number_integer())
                return fehlerAntwort(400, QStringLiteral("Eintrag fehlt."));
            Json rest = Json::array();
            for (const Json& e : daten->eintraege)
                if (e.value("id", Json()) != *id)
                    rest.push_back(e);
            daten->eintraege = std::move(rest);
            return rechnerErfolg();
        }
        if (aktion == QLatin1String("clear")) {
            daten->eintraege = Json::array();
            return rechnerErfolg();
        }
        return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
    });
}

} // namespace norvana::standin
