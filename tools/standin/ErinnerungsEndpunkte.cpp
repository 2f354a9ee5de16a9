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
        if (sitzung->mitglied == kWetterFragt) {
            // Weather warnings with preferences of their own, not yet decided.
            Json& stand = m_stand[sitzung->mitglied];
            stand["wetter_fragen"] = true;
            stand["wetter_hinweise"] = Json{{"status", "offen"},
                                            {"regen", true},
                                            {"sturm", true},
                                            {"schnee", false},
                                            {"hitze", false},
                                            {"amtlich", true},
                                            {"chat", true},
                                            {"sms", true},
                                            {"mail", false},
                                            {"nummer_maske", "0170 ••• ••01"},
                                            {"mail_maske", "an••@example.org"},
                                            {"ort", "Berlin-Moabit"}};
        }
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
    if (aktion == QLatin1String("save_wetter")) {
        const std::optional<QString> status = json::text(*koerper, "status");
        if (status != QLatin1String("ja") && status != QLatin1String("nein"))
            return fehlerAntwort(400, QStringLiteral("Ungültiger Wert."));
        Json hinweise = stand.contains("wetter_hinweise") ? stand["wetter_hinweise"] : Json::object();
        hinweise["status"] = json::s(*status);
        for (const char* key : {"regen", "sturm", "schnee", "hitze", "amtlich", "chat", "sms", "mail"}) {
            const std::optional<bool> wert = json::wahrheit(*koerper, key);
            if (!wert)
                return fehlerAntwort(400, QStringLiteral("Ungültiger Wert."));
            hinweise[key] = *wert;
        }
        if (stand.contains("wetter_hinweise"))
            stand["wetter_hinweise"] = hinweise;
        stand["wetter_fragen"] = false;
        return jsonAntwort(Json{{"success", true}});
    }
    if (aktion == QLatin1String("wetter_spaeter")) {
        stand["wetter_fragen"] = false;
        return jsonAntwort(Json{{"success", true}});
    }
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

} // namespace norvana::standin
