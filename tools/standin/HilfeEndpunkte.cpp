#include "HilfeEndpunkte.h"
#include "StandinServer.h"

#include <memory>

namespace norvana::standin {

void HilfeEndpunkte::anbieten(StandinServer& server)
{
    auto zaehler = std::make_shared<int>(0);
    server.bediene(QStringLiteral("POST"), QLatin1String(BerichtPfad), [&server, zaehler](const Anfrage& a) {
        Antwort antwort = bericht(server, a, *zaehler + 1);
        if (antwort.status == 200)
            ++*zaehler;
        return antwort;
    });
}

Antwort HilfeEndpunkte::bericht(StandinServer& server, const Anfrage& anfrage, int nummer)
{
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    if (!koerper)
        return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
    const std::optional<QString> text = json::text(*koerper, "description");
    if (!text || text->trimmed().isEmpty())
        return fehlerAntwort(400, QStringLiteral("Beschreibung fehlt."));
    QString mitglied;
    if (json::feld(*koerper, "mitgliedernummer")) {
        const std::optional<QString> wert = json::text(*koerper, "mitgliedernummer");
        if (!wert)
            return fehlerAntwort(400, QStringLiteral("Ungültige Mitgliedsnummer."));
        mitglied = wert->trimmed();
    }
    // Only the length: the console is no place for what someone wrote.
    server.melde(QStringLiteral("Problembericht %1 erhalten (%2 Zeichen, %3)")
                     .arg(nummer)
                     .arg(text->trimmed().size())
                     .arg(mitglied.isEmpty() ? QStringLiteral("ohne Mitgliedsnummer") : mitglied));
    Json j = Json::object();
    j["success"] = true;
    j["message"] = "Bericht gespeichert.";
    j["report_id"] = nummer;
    return jsonAntwort(j);
}

} // namespace norvana::standin
