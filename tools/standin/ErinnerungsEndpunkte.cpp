#include "ErinnerungsEndpunkte.h"
#include "StandinServer.h"

namespace norvana::standin {

ErinnerungsEndpunkte::ErinnerungsEndpunkte(StandinServer& server) : m_server(server)
{
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/member/benachrichtigung.php"),
                     [this](const Anfrage& a) { return benachrichtigung(a); });
}

Antwort ErinnerungsEndpunkte::benachrichtigung(const Anfrage& anfrage)
{
    const StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const std::optional<QString> aktion = koerper ? json::text(*koerper, "action") : std::nullopt;
    if (!m_stand.contains(sitzung->mitglied)) {
        const bool offen = sitzung->mitglied == kFragt;
        const Json gewaehlt = offen ? Json(nullptr) : Json("ja");
        m_stand.insert(sitzung->mitglied, Json{{"sms_termine", gewaehlt},
                                               {"sms_medikamente", offen ? Json(nullptr) : Json("nein")},
                                               {"sms_wetter", gewaehlt},
                                               {"fragen", offen},
                                               {"fragen_sms", offen},
                                               {"wetter_fragen", offen}});
    }
    Json& stand = m_stand[sitzung->mitglied];

    if (aktion == QLatin1String("get")) {
        Json antwort = stand;
        antwort["success"] = true;
        return jsonAntwort(antwort);
    }
    if (aktion == QLatin1String("save")) {
        for (const char* key : {"sms_termine", "sms_medikamente", "sms_wetter"}) {
            const std::optional<QString> wert = json::text(*koerper, key);
            if (wert && *wert != QLatin1String("ja") && *wert != QLatin1String("nein"))
                return fehlerAntwort(400, QStringLiteral("Ungültiger Wert."));
            if (wert)
                stand[key] = json::s(*wert);
        }
        stand["fragen"] = false;
        stand["fragen_sms"] = false;
        return jsonAntwort(Json{{"success", true}});
    }
    if (aktion == QLatin1String("spaeter")) {
        stand["fragen"] = false;
        stand["fragen_sms"] = false;
        return jsonAntwort(Json{{"success", true}});
    }
    if (aktion == QLatin1String("save_wetter") || aktion == QLatin1String("wetter_spaeter")) {
        stand["wetter_fragen"] = false;
        return jsonAntwort(Json{{"success", true}});
    }
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

} // namespace norvana::standin
