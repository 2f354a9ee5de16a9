#include "ErgoEndpunkte.h"
#include "StandinServer.h"
#include "TerminDemo.h"
#include "TerminEndpunkte.h"

#include "utils/Uhr.h"

namespace norvana::standin {

namespace {

std::string ergoStandinTag(qint64 tage) { return json::s(Uhr::jetzt().date().addDays(tage).toString(Qt::ISODate)); }

// Server times travel in UTC without a zone.
std::string ergoStandinZeit(qint64 tage, int stunde)
{
    return json::s(zeitText(QDateTime(Uhr::jetzt().date().addDays(tage), QTime(stunde, 0)).toUTC()));
}

Json ergoStandinDienstzeit()
{
    Json fenster = Json::array();
    for (int tag = 1; tag <= 5; ++tag)
        fenster.push_back(Json{{"wochentag", tag}, {"von", "09:00:00"}, {"bis", "13:00:00"}});
    return fenster;
}

// The search after the last question: three practices written to, more to come.
void ergoStandinSuche(Json& a)
{
    a["status"] = "in_arbeit";
    a["schritt"] = "suche";
    a["zaehler"] = Json{{"angefragt", 3}, {"gesamt", 5}, {"naechste_am", ergoStandinZeit(1, 10)}};
    a["praxen"] = Json::array(
        {Json{{"id", 41}, {"name", "Ergotherapie am Nordbad"}, {"ort", "München-Schwabing"}, {"status", "wartet"},
              {"angefragt_am", ergoStandinZeit(0, 8)}},
         Json{{"id", 42}, {"name", "Praxis Kinderhände"}, {"ort", "München-Maxvorstadt"}, {"status", "warteliste"},
              {"angefragt_am", ergoStandinZeit(0, 8)}},
         Json{{"id", 43}, {"name", "Ergo Zentrum Ost"}, {"ort", "München-Haidhausen"}, {"status", "keine_neuen"},
              {"angefragt_am", ergoStandinZeit(0, 8)}, {"angerufen_am", ergoStandinZeit(0, 9)}}});
}

} // namespace

ErgoEndpunkte::ErgoEndpunkte(StandinServer& server) : m_server(server)
{
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/ergo_anfrage/mitglied.php"),
                     [this](const Anfrage& a) { return bedienen(a); });
}

Json& ErgoEndpunkte::anfrage()
{
    if (!m_anfrage)
        m_anfrage = Json{{"id", 201},
                         {"typ", "ergo_praxis"},
                         {"status", "offen"},
                         {"schritt", "f1"},
                         {"angelegt_am", ergoStandinZeit(-1, 9)},
                         {"fuer", {{"name", json::s(QStringLiteral("Mia ") + StandinDaten::demoMitglied().nachname)}}},
                         {"arzt", "Dr. Sabine Kraus"},
                         {"frist_bis", ergoStandinTag(21)},
                         {"dienstzeit", ergoStandinDienstzeit()},
                         // Given with the upload, so the status view offers to revoke it.
                         {"vo_kopie", {{"antwort", "ja"}, {"am", ergoStandinZeit(-1, 9)}}},
                         {"antworten", Json::object()},
                         {"praxen", Json::array()}};
    return *m_anfrage;
}

Antwort ErgoEndpunkte::bedienen(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const QString aktion = koerper ? json::text(*koerper, "action").value_or(QString()) : QString();
    Json& a = this->anfrage();
    if (aktion == QLatin1String("liste") || aktion == QLatin1String("get"))
        terminAnbieten();
    const bool laeuft = a["status"] == "offen" || a["status"] == "in_arbeit" || a["status"] == "termin_bestaetigen";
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
    if (aktion == QLatin1String("vo_kopie_widerrufen")) {
        if (json::ganzzahl(*koerper, "id") != a["id"].get<qint64>())
            return fehlerAntwort(404, QStringLiteral("Anfrage nicht gefunden."));
        Json& kopie = a["vo_kopie"];
        if (kopie.value("antwort", std::string()) == "ja" && !kopie.contains("widerrufen_am"))
            kopie["widerrufen_am"] = json::s(zeitText(Uhr::jetzt().toUTC()));
        m_server.melde(QStringLiteral("Ergotherapie: Einwilligung zur Verordnungskopie widerrufen"));
        return jsonAntwort(Json{{"success", true}, {"aufgabe", a}});
    }
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

Antwort ErgoEndpunkte::antworten(const Json& koerper)
{
    Json& a = anfrage();
    if (json::ganzzahl(koerper, "id") != a["id"].get<qint64>())
        return fehlerAntwort(404, QStringLiteral("Anfrage nicht gefunden."));
    const QString schritt = json::text(koerper, "schritt").value_or(QString());
    if (a.contains("termin"))
        return terminAntworten(koerper, schritt);
    const QString jetzt = json::text(a, "schritt").value_or(QString());
    if (schritt != jetzt)
        return jsonAntwort(Json{{"success", false}, {"fehler", "anderer_schritt"}, {"aufgabe", a}});
    const bool ja = json::text(koerper, "antwort") == QStringLiteral("ja");
    Json& antworten = a["antworten"];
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
        const Json* art = json::feld(koerper, "begleitung_art");
        if (!art || !art->is_array() || art->empty())
            return jsonAntwort(Json{{"success", false}, {"message", "Bitte wählen Sie etwas aus."}});
        antworten["begleitung_art"] = *art;
        a["schritt"] = "f3b";
    } else if (schritt == QLatin1String("f3b")) {
        const Json* zeiten = json::feld(koerper, "tageszeiten");
        if (!zeiten || !zeiten->is_array() || zeiten->empty())
            return jsonAntwort(Json{{"success", false}, {"message", "Bitte wählen Sie etwas aus."}});
        antworten["tageszeiten"] = *zeiten;
        ergoStandinSuche(a);
        m_angebotFaellig = true;
    } else {
        return jsonAntwort(Json{{"success", false}, {"fehler", "schon_beantwortet"}, {"aufgabe", a}});
    }
    return jsonAntwort(Json{{"success", true}, {"aufgabe", a}});
}

// The practice at the top of the list offers the first appointment, three days on.
void ErgoEndpunkte::terminAnbieten()
{
    if (!m_angebotFaellig)
        return;
    m_angebotFaellig = false;
    Json& a = anfrage();
    const QDate tag = Uhr::jetzt().date().addDays(3);
    a["status"] = "termin_bestaetigen";
    a["schritt"] = "t1";
    // The practice that offers the appointment is the one that takes the member.
    Json& praxis = a["praxen"][0];
    praxis["status"] = "nimmt";
    praxis["termin_datum"] = json::s(tag.toString(Qt::ISODate));
    praxis["termin_uhrzeit"] = "10:00:00";
    a["termin"] = Json{{"schritt", "t1"},
                       {"praxis", "Ergotherapie am Nordbad"},
                       {"datum", json::s(tag.toString(Qt::ISODate))},
                       {"uhrzeit", "10:00:00"},
                       {"wochentag", tag.dayOfWeek()},
                       {"kalender_termin_id", TerminDemo::ergotherapie}};
    m_server.termine().demo().ergoTerminAnlegen(QDateTime(tag, QTime(10, 0)), QStringLiteral("Ergotherapie am Nordbad"),
                                                QStringLiteral("Ergotherapie am Nordbad, Musterweg 8, München"));
    m_server.melde(QStringLiteral("Ergotherapie: erster Termin angeboten"));
}

// t1 yes: t2 (do we come along?) then t3a; t1 no: t1b (other times), then staff phone the practice.
Antwort ErgoEndpunkte::terminAntworten(const Json& koerper, const QString& schritt)
{
    Json& a = anfrage();
    Json& termin = a["termin"];
    if (schritt != json::q(termin.value("schritt", std::string())))
        return jsonAntwort(Json{{"success", false}, {"fehler", "anderer_schritt"}, {"aufgabe", a}});
    const bool ja = json::text(koerper, "antwort") == QStringLiteral("ja");
    Json* kalender = m_server.termine().demo().termin(TerminDemo::ergotherapie);
    // A finished request names the practice that took the member.
    const auto fertig = [&a, &termin] {
        termin["schritt"] = "fertig";
        a["status"] = "erledigt";
        a["schritt"] = "fertig";
        const Json& praxis = a["praxen"][0];
        a["abschluss"] = Json{{"praxis_id", praxis["id"]},
                              {"praxis_name", praxis["name"]},
                              {"ort", praxis["ort"]},
                              {"termin_datum", termin["datum"]},
                              {"termin_uhrzeit", termin["uhrzeit"]},
                              {"begleitung", termin["begleitung"] == "vor_ort"}};
    };
    if (schritt == QLatin1String("t1")) {
        termin["schritt"] = ja ? "t2" : "t1b";
        if (kalender)
            (*kalender)["response"] = ja ? "confirmed" : "rescheduling";
    } else if (schritt == QLatin1String("t1b")) {
        const Json* zeiten = json::feld(koerper, "tageszeiten");
        if (!zeiten || !zeiten->is_array() || zeiten->empty())
            return jsonAntwort(Json{{"success", false}, {"message", "Bitte wählen Sie etwas aus."}});
        termin["tageszeiten"] = *zeiten;
        termin["schritt"] = "anrufen";
        a["status"] = "in_arbeit";
    } else if (schritt == QLatin1String("t2")) {
        // A null text pointer is no JSON null: it throws.
        termin["begleitung"] = ja ? Json("vor_ort") : Json(nullptr);
        if (ja)
            termin["schritt"] = "t3a";
        else
            fertig();
    } else if (schritt == QLatin1String("t3a")) {
        const Json* art = json::feld(koerper, "begleitung_art");
        if (!art || !art->is_array() || art->empty())
            return jsonAntwort(Json{{"success", false}, {"message", "Bitte wählen Sie etwas aus."}});
        termin["begleitung_art"] = *art;
        fertig();
    } else {
        return jsonAntwort(Json{{"success", false}, {"fehler", "schon_beantwortet"}, {"aufgabe", a}});
    }
    a["schritt"] = termin["schritt"];
    return jsonAntwort(Json{{"success", true}, {"aufgabe", a}});
}

} // namespace norvana::standin
