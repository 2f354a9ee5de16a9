#include "HmEndpunkte.h"
#include "StandinServer.h"

#include "utils/Uhr.h"

namespace norvana::standin {

namespace {

std::string hmStandinTag(qint64 tage)
{
    return json::s(Uhr::jetzt().date().addDays(tage).toString(Qt::ISODate));
}

// Server times travel in UTC without a zone.
std::string hmStandinZeit(qint64 tage, int stunde)
{
    return json::s(zeitText(QDateTime(Uhr::jetzt().date().addDays(tage), QTime(stunde, 0)).toUTC()));
}

std::string hmStandinJetzt()
{
    return json::s(zeitText(Uhr::jetzt().toUTC()));
}

Json hmStandinDienstzeit()
{
    Json fenster = Json::array();
    for (int tag = 1; tag <= 5; ++tag)
        fenster.push_back(Json{{"wochentag", tag}, {"von", "09:00:00"}, {"bis", "15:00:00"}});
    return fenster;
}

bool hmStandinLaeuft(const Json& a)
{
    const std::string s = a.value("status", "");
    return s == "wartet" || s == "vorstand" || s == "termin" || s == "frage_rezept" || s == "rezept_da";
}

Json hmStandinAnfragen()
{
    return Json::array(
        {Json{{"id", 402},
              {"typ", "hm_folge"},
              {"status", "wartet"},
              {"schritt", "f1"},
              {"bereich", "Krankengymnastik"},
              {"bereich_kurz", "physio"},
              {"arzt", {{"name", "Dr. med. Jonas Hofmann"}, {"adresse", "Beispielstr. 21, 80801 München"}}},
              {"verordnung", {{"datum", hmStandinTag(-50)}, {"einheiten", 6}, {"rest", 2}}},
              {"antworten", Json::object()},
              {"dienstzeit", hmStandinDienstzeit()},
              {"angelegt_am", hmStandinZeit(-1, 8)}},
         Json{{"id", 403},
              {"typ", "hm_folge"},
              {"status", "frage_rezept"},
              {"schritt", "rezept"},
              {"frage", "f4"},
              {"bereich", "Logopädie"},
              {"bereich_kurz", "logo"},
              {"fuer", {{"name", json::s(QStringLiteral("Mia ") + StandinDaten::demoMitglied().nachname)}}},
              {"arzt", {{"name", "Kinderarztpraxis Dr. Weiß"}, {"adresse", "Mustergasse 40, 80796 München"}}},
              {"verordnung", {{"datum", hmStandinTag(-80)}, {"einheiten", 10}, {"rest", 0}}},
              {"antworten",
               {{"termin", true},
                {"begleitung", true},
                {"begleitung_art", Json::array({"dolmetschen"})},
                {"tageszeiten", Json::array({"vormittags"})}}},
              {"termin",
               {{"datum", hmStandinTag(-1)},
                {"uhrzeit", "09:15:00"},
                {"dauer", 30},
                {"begleitung", true},
                {"begleitung_art", Json::array({"dolmetschen"})},
                {"status", "geplant"}}},
              {"dienstzeit", hmStandinDienstzeit()},
              {"angelegt_am", hmStandinZeit(-20, 8)},
              {"beantwortet_am", hmStandinZeit(-19, 10)}},
         Json{{"id", 401},
              {"typ", "hm_folge"},
              {"status", "erledigt"},
              {"schritt", "fertig"},
              {"bereich_kurz", "ergo"},
              {"arzt", {{"name", "Dr. Sabine Kraus"}}},
              {"antworten", {{"termin", true}}},
              {"ergebnis", {{"art", "fortsetzung"}, {"alt", 10}, {"neu", 10}}},
              {"angelegt_am", hmStandinZeit(-60, 9)},
              {"beantwortet_am", hmStandinZeit(-60, 11)},
              {"beendet_am", hmStandinZeit(-45, 11)}}});
}

} // namespace

HmEndpunkte::HmEndpunkte(StandinServer& server) : m_server(server), m_anfragen(hmStandinAnfragen())
{
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/hm_folge/mitglied.php"),
                     [this](const Anfrage& a) { return bedienen(a); });
}

Json* HmEndpunkte::anfrage(qint64 id)
{
    for (Json& a : m_anfragen)
        if (a["id"].get<qint64>() == id)
            return &a;
    return nullptr;
}

void HmEndpunkte::weiter()
{
    if (m_terminFaellig) {
        m_terminFaellig = false;
        Json& a = *anfrage(402);
        const Json& antworten = a["antworten"];
        const bool mit = antworten.value("begleitung", false);
        a["status"] = "termin";
        a["schritt"] = "termin";
        a["termin"] = Json{{"datum", hmStandinTag(4)},
                           {"uhrzeit", "10:30:00"},
                           {"dauer", 20},
                           {"begleitung", mit},
                           {"begleitung_art", mit ? antworten.value("begleitung_art", Json::array()) : Json::array()},
                           {"status", "geplant"}};
        m_server.melde(QStringLiteral("Folgeverordnung: Termin beim Arzt gebucht"));
    }
    if (m_pruefungFaellig) {
        m_pruefungFaellig = false;
        Json& a = *anfrage(403);
        a["status"] = "erledigt";
        a["schritt"] = "fertig";
        a.erase("frage");
        a["ergebnis"] = Json{{"art", "fortsetzung"}, {"alt", 10}, {"neu", 1}};
        a["beendet_am"] = hmStandinJetzt();
        m_server.melde(QStringLiteral("Folgeverordnung: neues Rezept eingetragen"));
    }
}

Antwort HmEndpunkte::bedienen(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    if (!anfrage.teile.isEmpty())
        return rezept(anfrage);
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const QString aktion = koerper ? json::text(*koerper, "action").value_or(QString()) : QString();
    if (aktion == QLatin1String("liste")) {
        weiter();
        Json offen = Json::array();
        Json erledigt = Json::array();
        for (const Json& a : m_anfragen)
            (hmStandinLaeuft(a) ? offen : erledigt).push_back(a);
        return jsonAntwort(Json{{"success", true}, {"offen", offen}, {"erledigt", erledigt}});
    }
    if (aktion == QLatin1String("get")) {
        weiter();
        const Json* a = this->anfrage(json::ganzzahl(*koerper, "id").value_or(0));
        if (!a)
            return fehlerAntwort(404, QStringLiteral("Anfrage nicht gefunden."));
        return jsonAntwort(Json{{"success", true}, {"aufgabe", *a}});
    }
    if (aktion == QLatin1String("antwort"))
        return antworten(*koerper);
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

Antwort HmEndpunkte::antworten(const Json& koerper)
{
    Json* gefunden = anfrage(json::ganzzahl(koerper, "id").value_or(0));
    if (!gefunden)
        return fehlerAntwort(404, QStringLiteral("Anfrage nicht gefunden."));
    Json& a = *gefunden;
    const QString schritt = json::text(koerper, "schritt").value_or(QString());
    const QString jetzt = a["status"] == "frage_rezept" ? json::text(a, "frage").value_or(QString())
                                                        : json::text(a, "schritt").value_or(QString());
    if (!hmStandinLaeuft(a))
        return jsonAntwort(Json{{"success", false}, {"fehler", "schon_beantwortet"}, {"aufgabe", a}});
    if (schritt != jetzt)
        return jsonAntwort(Json{{"success", false}, {"fehler", "anderer_schritt"}, {"aufgabe", a}});
    const bool ja = json::text(koerper, "antwort") == QStringLiteral("ja");
    Json& antworten = a["antworten"];
    const auto auswahl = [&koerper](const char* feld) -> const Json* {
        const Json* w = json::feld(koerper, feld);
        return w && w->is_array() && !w->empty() ? w : nullptr;
    };
    if (schritt == QLatin1String("f1")) {
        antworten["termin"] = ja;
        a["beantwortet_am"] = hmStandinJetzt();
        if (ja) {
            a["schritt"] = "f2";
        } else {
            a["status"] = "selbst";
            a["beendet_am"] = hmStandinJetzt();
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
        a["status"] = "vorstand";
        a["schritt"] = "vorstand";
        m_terminFaellig = true;
    } else if (schritt == QLatin1String("f4")) {
        if (ja) {
            a["frage"] = "f5";
        } else {
            a["status"] = "kein_rezept";
            a.erase("frage");
            a["beendet_am"] = hmStandinJetzt();
        }
    } else {
        return jsonAntwort(Json{{"success", false}, {"fehler", "anderer_schritt"}, {"aufgabe", a}});
    }
    m_server.melde(QStringLiteral("Folgeverordnung %1: %2 beantwortet").arg(a["id"].get<qint64>()).arg(schritt));
    return jsonAntwort(Json{{"success", true}, {"aufgabe", a}});
}

// The photo or PDF of the new prescription; the board checks it before the next look.
Antwort HmEndpunkte::rezept(const Anfrage& anfrage)
{
    QString aktion;
    qint64 id = 0;
    const test::TestServer::Teil* datei = nullptr;
    for (const test::TestServer::Teil& t : anfrage.teile) {
        if (t.name == QLatin1String("action"))
            aktion = QString::fromUtf8(t.daten);
        else if (t.name == QLatin1String("id"))
            id = t.daten.toLongLong();
        else if (t.name == QLatin1String("datei"))
            datei = &t;
    }
    if (aktion != QLatin1String("rezept"))
        return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
    Json* gefunden = this->anfrage(id);
    if (!gefunden)
        return fehlerAntwort(404, QStringLiteral("Anfrage nicht gefunden."));
    Json& a = *gefunden;
    if (a["status"] != "frage_rezept" || a.value("frage", "") != "f5")
        return jsonAntwort(Json{{"success", false}, {"fehler", "anderer_schritt"}, {"aufgabe", a}});
    if (!datei || datei->daten.isEmpty())
        return jsonAntwort(Json{{"success", false}, {"fehler", "dateityp"}});
    const QString name = datei->dateiname.toLower();
    const bool erlaubt = name.endsWith(QLatin1String(".jpg")) || name.endsWith(QLatin1String(".jpeg"))
                         || name.endsWith(QLatin1String(".png")) || name.endsWith(QLatin1String(".pdf"));
    if (!erlaubt)
        return jsonAntwort(Json{{"success", false}, {"fehler", "dateityp"}});
    constexpr qint64 grenzeMb = 9;
    if (datei->daten.size() > grenzeMb * 1024 * 1024)
        return jsonAntwort(Json{{"success", false}, {"fehler", "datei_zu_gross"}, {"mb", grenzeMb}});
    a["status"] = "rezept_da";
    a.erase("frage");
    a["rezept"] = Json{{"am", hmStandinJetzt()}, {"kanal", "app"}};
    m_pruefungFaellig = true;
    m_server.melde(QStringLiteral("Folgeverordnung %1: Rezept hochgeladen (%2, %3 Bytes)")
                       .arg(id)
                       .arg(datei->dateiname)
                       .arg(datei->daten.size()));
    return jsonAntwort(Json{{"success", true}, {"aufgabe", a}});
}

} // namespace norvana::standin
