#include "RadEndpunkte.h"
#include "StandinServer.h"

#include "utils/Uhr.h"

namespace norvana::standin {

namespace {

// Server times travel in UTC without a zone.
std::string radStandinZeit(qint64 tage, int stunde, int minute = 0)
{
    return json::s(zeitText(QDateTime(Uhr::jetzt().date().addDays(tage), QTime(stunde, minute)).toUTC()));
}

std::string radStandinTag(qint64 tage)
{
    return json::s(Uhr::jetzt().date().addDays(tage).toString(Qt::ISODate));
}

Json radStandinDienstzeit()
{
    Json fenster = Json::array();
    for (int tag = 1; tag <= 5; ++tag)
        fenster.push_back(Json{{"wochentag", tag}, {"von", "08:30:00"}, {"bis", tag == 5 ? "13:00:00" : "16:00:00"}});
    return fenster;
}

Json radStandinPraxis(int id, const char* name, const char* ort, const char* status)
{
    Json p{{"id", id}, {"name", name}, {"ort", ort}, {"status", status}};
    if (std::string(status) != "gesendet")
        p["angefragt_am"] = radStandinZeit(0, 8, 15);
    return p;
}

bool radStandinLaeuft(const Json& a)
{
    const std::string status = a.value("status", std::string());
    return status != "erledigt" && status != "abgelehnt" && status != "abgebrochen";
}

} // namespace

RadEndpunkte::RadEndpunkte(StandinServer& server) : m_server(server)
{
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/rad_anfrage/mitglied.php"),
                     [this](const Anfrage& a) { return bedienen(a); });
}

Json& RadEndpunkte::anfrage()
{
    if (!m_anfrage)
        m_anfrage = Json{{"id", 202},
                         {"typ", "radiologie_termin"},
                         {"status", "offen"},
                         {"schritt", "f1"},
                         {"anfrage_nr", "RAD-2026-0417"},
                         {"angelegt_am", radStandinZeit(-1, 11)},
                         {"arzt", {{"titel", "Dr."}, {"name", "Jonas Weber"}}},
                         {"untersuchung", {{"art", "MRT"}, {"region", "Knie links"}}},
                         {"ueberweisung", {{"ausgestellt_am", radStandinTag(-3)}}},
                         {"dienstzeit", radStandinDienstzeit()},
                         {"antworten", Json::object()},
                         {"praxen", Json::array()}};
    return *m_anfrage;
}

Antwort RadEndpunkte::bedienen(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const QString aktion = koerper ? json::text(*koerper, "action").value_or(QString()) : QString();
    Json& a = this->anfrage();
    if (aktion == QLatin1String("liste") || aktion == QLatin1String("get"))
        weiterSuchen();
    const bool laeuft = radStandinLaeuft(a);
    if (aktion == QLatin1String("liste"))
        return jsonAntwort(Json{{"success", true},
                                {"offen", laeuft ? Json::array({a}) : Json::array()},
                                {"erledigt", laeuft ? Json::array() : Json::array({a})},
                                {"zaehler", laeuft ? 1 : 0}});
    if (aktion == QLatin1String("get")) {
        if (json::ganzzahl(*koerper, "id") != a["id"].get<qint64>())
            return fehlerAntwort(404, QStringLiteral("Anfrage nicht gefunden."));
        return jsonAntwort(Json{{"success", true}, {"aufgabe", a}});
    }
    if (aktion == QLatin1String("antwort"))
        return antworten(*koerper);
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

Antwort RadEndpunkte::antworten(const Json& koerper)
{
    Json& a = anfrage();
    if (json::ganzzahl(koerper, "id") != a["id"].get<qint64>())
        return fehlerAntwort(404, QStringLiteral("Anfrage nicht gefunden."));
    const QString schritt = json::text(koerper, "schritt").value_or(QString());
    const QString jetzt = json::text(a, "schritt").value_or(QString());
    const bool ja = json::text(koerper, "antwort") == QStringLiteral("ja");
    Json& antworten = a["antworten"];
    // The referral question asked again while the search runs.
    const bool ueOffen = a.contains("ue") && a["ue"].value("zustand", std::string()) == "offen";
    if (schritt == QLatin1String("fu") && jetzt == QLatin1String("suche") && ueOffen) {
        a["ue"] =
            Json{{"zustand", ja ? "ja" : "nein"}, {"art", "nachfrage"}, {"beantwortet_am", radStandinZeit(0, 12)}};
        m_server.melde(ja ? QStringLiteral("Radiologie: Überweisung darf nun an die Praxen")
                          : QStringLiteral("Radiologie: Überweisung bleibt beim Mitglied"));
        return jsonAntwort(Json{{"success", true}, {"aufgabe", a}});
    }
    if (schritt != jetzt)
        return jsonAntwort(Json{{"success", false}, {"fehler", "anderer_schritt"}, {"aufgabe", a}});
    const auto auswahl = [&koerper](const char* feld) -> const Json* {
        const Json* w = json::feld(koerper, feld);
        return w && w->is_array() && !w->empty() ? w : nullptr;
    };
    if (schritt == QLatin1String("f1")) {
        antworten["suchen"] = ja;
        if (ja) {
            a["schritt"] = "f2";
        } else {
            a["status"] = "abgelehnt";
            a["grund"] = "selbst";
        }
    } else if (schritt == QLatin1String("f2")) {
        antworten["begleitung"] = ja;
        a["schritt"] = ja ? "f3a" : "f3b";
    } else if (schritt == QLatin1String("f3a")) {
        const Json* art = auswahl("begleitung_art");
        if (!art)
            return jsonAntwort(Json{{"success", false}, {"message", "Bitte wählen Sie etwas aus."}});
        antworten["begleitung_art"] = *art;
        a["schritt"] = "f3b";
    } else if (schritt == QLatin1String("f3b")) {
        const Json* zeiten = auswahl("tageszeiten");
        if (!zeiten)
            return jsonAntwort(Json{{"success", false}, {"message", "Bitte wählen Sie etwas aus."}});
        antworten["tageszeiten"] = *zeiten;
        a["schritt"] = "f4";
    } else if (schritt == QLatin1String("f4")) {
        antworten["schnell"] = ja;
        a["schritt"] = "fu";
    } else if (schritt == QLatin1String("fu")) {
        a["ue"] = Json{{"zustand", ja ? "ja" : "nein"}, {"art", "schritt"}, {"beantwortet_am", radStandinZeit(0, 12)}};
        a["status"] = "in_arbeit";
        a["schritt"] = "suche";
        a["zaehler"] = Json{{"angefragt", 3}, {"gesamt", 7}, {"naechste_am", radStandinZeit(1, 9, 5)}};
        a["praxen"] = Json::array({radStandinPraxis(51, "Radiologie am Stachus", "München-Altstadt", "wartet"),
                                   radStandinPraxis(52, "MRT-Zentrum Schwabing", "München-Schwabing", "wartet"),
                                   radStandinPraxis(53, "Radiologische Praxis Pasing", "München-Pasing", "gesendet")});
        m_blicke = 0;
        m_server.melde(QStringLiteral("Radiologie: Suche gestartet, drei Praxen angeschrieben"));
    } else {
        return jsonAntwort(Json{{"success", false}, {"fehler", "schon_beantwortet"}, {"aufgabe", a}});
    }
    return jsonAntwort(Json{{"success", true}, {"aufgabe", a}});
}

void RadEndpunkte::weiterSuchen()
{
    Json& a = anfrage();
    if (a.value("schritt", std::string()) != "suche" || !radStandinLaeuft(a))
        return;
    ++m_blicke;
    Json& praxen = a["praxen"];
    if (m_blicke == 2 && !a.contains("termin")) {
        // The first practice books; the referral is wanted after all.
        praxen[0]["status"] = "termin";
        praxen[1]["status"] = "nicht_moeglich";
        praxen[2]["status"] = "wartet";
        praxen[2]["angefragt_am"] = radStandinZeit(0, 9);
        praxen.push_back(radStandinPraxis(54, "Radiologie Nymphenburg", "München-Neuhausen", "wartet"));
        a["zaehler"] = Json{{"angefragt", 4}, {"gesamt", 7}, {"naechste_am", radStandinZeit(1, 9, 5)}};
        a["termin"] = Json{{"praxis_id", 51},
                           {"praxis_name", "Radiologie am Stachus"},
                           {"datum", radStandinTag(6)},
                           {"uhrzeit", "14:30:00"},
                           {"strasse", "Karlsplatz 4"},
                           {"plz_ort", "80335 München"},
                           {"begleitung", a["antworten"].value("begleitung", false)}};
        if (!m_nachgefragt) {
            m_nachgefragt = true;
            a["ue"] = Json{{"zustand", "offen"}, {"art", "nachfrage"}, {"gefragt_am", radStandinZeit(0, 10)}};
        }
        m_server.melde(QStringLiteral("Radiologie: Termin bei Radiologie am Stachus gebucht"));
    }
}

} // namespace norvana::standin
