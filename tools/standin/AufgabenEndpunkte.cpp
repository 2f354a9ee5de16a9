#include "AufgabenEndpunkte.h"
#include "StandinServer.h"

#include "utils/Uhr.h"

namespace norvana::standin {

namespace {

// Server times travel in UTC without a zone, dates as "yyyy-MM-dd".
std::string zeitVor(qint64 tage, int stunde = 9)
{
    const QDateTime t(Uhr::jetzt().date().addDays(-tage), QTime(stunde, 0));
    return json::s(zeitText(t.toUTC()));
}

std::string tagIn(qint64 tage) { return json::s(Uhr::jetzt().date().addDays(tage).toString(Qt::ISODate)); }

std::string kalenderwoche()
{
    int jahr = 0;
    const int woche = Uhr::jetzt().date().weekNumber(&jahr);
    return json::s(QStringLiteral("%1-W%2").arg(jahr).arg(woche, 2, 10, QLatin1Char('0')));
}

Json hausarzt()
{
    return Json{{"titel", "Dr. med."},       {"name", "Petra Lindner"}, {"praxis", "Hausarztpraxis Lindner"},
                {"strasse", "Musterweg 88"}, {"plz", "80802"},          {"ort", "München"},
                {"telefon", "089 3831120"},  {"lat", 48.1617},          {"lon", 11.5863}};
}

// A new sick note that the jobcenter must have on paper.
Json krankmeldung()
{
    return Json{{"id", 101},
                {"typ", "krankmeldung_au"},
                {"status", "offen"},
                {"schritt", "start"},
                {"kw", kalenderwoche()},
                {"angelegt_am", zeitVor(0, 8)},
                {"quelle_au_ende", tagIn(-1)},
                {"institution",
                 {{"typ", "jobcenter"},
                  {"name", "Jobcenter München, Standort Mitte"},
                  {"strasse", "Beispielplatz 3"},
                  {"plz", "80336"},
                  {"ort", "München"},
                  {"bg_nummer", "83501BG0045127"},
                  {"lat", 48.1366},
                  {"lon", 11.5479}}},
                {"stelle_fuehrend", "jobcenter"},
                {"weitere_stellen", Json::array({{{"typ", "arbeitgeber"},
                                                  {"name", "Bäckerei Huber GmbH"},
                                                  {"ansprechpartner", "Frau Huber"},
                                                  {"strasse", "Mustergasse 12"},
                                                  {"plz", "80799"},
                                                  {"ort", "München"}}})},
                {"arzt", hausarzt()},
                {"absender",
                 // The member's one home address, as the profile holds it.
                 {{"name", json::s(StandinDaten::demoMitglied().name())},
                  {"strasse", json::s(QStringLiteral("%1 %2").arg(
                                  json::q(StandinDaten::demoMitglied().anschrift.value("strasse", std::string())),
                                  json::q(StandinDaten::demoMitglied().anschrift.value("hausnummer", std::string()))))},
                  {"plz", StandinDaten::demoMitglied().anschrift.value("plz", "")},
                  {"ort", StandinDaten::demoMitglied().anschrift.value("ort", "")}}},
                {"papier_noetig", true},
                {"fax_status", nullptr}};
}

// The short question after yesterday's appointment.
Json auFrage()
{
    return Json{{"id", 102},
                {"typ", "au_frage"},
                {"status", "offen"},
                {"schritt", "start"},
                {"angelegt_am", zeitVor(0, 7)},
                {"termin",
                 {{"datum", tagIn(-1)},
                  {"uhrzeit", "09:30"},
                  {"arzt", "Dr. Markus Weber"},
                  {"fach", "Orthopädie"},
                  {"ort", "München"}}}};
}

Json erledigteKrankmeldung()
{
    return Json{{"id", 88},
                {"typ", "krankmeldung_au"},
                {"status", "erledigt"},
                {"schritt", "pe7_eingeworfen"},
                {"weg", "personal"},
                {"au_von", tagIn(-40)},
                {"au_bis", tagIn(-33)},
                {"angelegt_am", zeitVor(40)},
                {"erledigt_am", zeitVor(38, 15)},
                {"institution", {{"typ", "jobcenter"}, {"name", "Jobcenter München, Standort Mitte"}}},
                {"stelle_fuehrend", "jobcenter"},
                {"papier_noetig", true},
                {"fax_status", "zugestellt"}};
}

Json mitId(const Json& liste, qint64 id)
{
    for (const Json& a : liste)
        if (json::ganzzahl(a, "id") == id)
            return a;
    return nullptr;
}

Json filialen()
{
    return Json::array({{{"id", 11},
                         {"name", "Postfiliale im Einkaufszentrum Schwabing"},
                         {"strasse", "Musterweg 82"},
                         {"plz", "80802"},
                         {"ort", "München"},
                         {"oeffnungszeiten", "Mo–Fr 9:00–19:00, Sa 9:00–14:00"},
                         {"lat", 48.1612},
                         {"lon", 11.5858}},
                        {{"id", 12},
                         {"name", "Packstation 118"},
                         {"art", "packstation_nein"},
                         {"strasse", "Beispielstr. 20"},
                         {"plz", "80801"},
                         {"ort", "München"},
                         {"lat", 48.1589},
                         {"lon", 11.5790}},
                        {{"id", 13},
                         {"name", "Partnerfiliale Schreibwaren Lehner"},
                         {"strasse", "Mustergasse 30"},
                         {"plz", "80796"},
                         {"ort", "München"},
                         {"oeffnungszeiten", "Mo–Sa 8:00–18:00"},
                         {"lat", 48.1652},
                         {"lon", 11.5701}}});
}

Json firmen(const QString& suche)
{
    static const std::pair<const char*, const char*> katalog[] = {
        {"Bäckerei Huber GmbH", "München"},       {"Hausmeisterservice Brandl", "Garching"},
        {"Huber & Söhne Elektro", "Freising"},    {"Klinikum Schwabing", "München"},
        {"Reinigungsdienst Sauber & Co", "Dachau"},
    };
    Json treffer = Json::array();
    const QString q = suche.trimmed();
    if (q.size() < 2)
        return treffer;
    qint64 id = 500;
    for (const auto& [name, ort] : katalog) {
        ++id;
        if (QString::fromUtf8(name).contains(q, Qt::CaseInsensitive))
            treffer.push_back(Json{{"id", id}, {"name", name}, {"ort", ort}});
    }
    return treffer;
}

} // namespace

AufgabenEndpunkte::AufgabenEndpunkte(StandinServer& server) : m_server(server)
{
    m_befreiung.setMelden([this](const QString& text) { m_server.melde(text); });
    const QString post = QStringLiteral("POST");
    m_server.bediene(post, QStringLiteral("/api/mitglied_aufgabe/member.php"),
                     [this](const Anfrage& a) { return aufgabe(a); });
    m_server.bediene(QStringLiteral("GET"), QStringLiteral("/api/mitglied_aufgabe/befreiung_pdf.php"),
                     [this](const Anfrage& a) {
                         if (!m_server.angemeldet(a))
                             return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
                         const qint64 id = a.query.queryItemValue(QStringLiteral("id")).toLongLong();
                         const QString fassung = a.query.queryItemValue(QStringLiteral("fassung"));
                         m_server.melde(QStringLiteral("Befreiung %1: Formular (%2) geladen").arg(id).arg(fassung));
                         return m_befreiung.pdf(id, fassung)
                             .value_or(fehlerAntwort(404, QStringLiteral("Formular nicht gefunden.")));
                     });
}

Json& AufgabenEndpunkte::krank()
{
    if (!m_krank)
        m_krank = krankmeldung();
    return *m_krank;
}

std::optional<Antwort> AufgabenEndpunkte::krankmeldungSchritt(const QString& aktion, const Json& koerper)
{
    const bool schrittAktion = aktion == QLatin1String("schritt") || aktion == QLatin1String("antwort") ||
                               aktion == QLatin1String("weg_wechseln");
    if (!schrittAktion)
        return std::nullopt;
    if (json::ganzzahl(koerper, "id").value_or(0) != 101)
        return fehlerAntwort(404, QStringLiteral("Aufgabe nicht gefunden."));
    Json& a = krank();
    const QString jetzt = json::q(a.value("schritt", ""));
    auto antwort = [&](const char* feld) { return json::text(koerper, feld).value_or(QString()); };
    auto weiter = [&](const char* schritt) {
        a["schritt"] = schritt;
        a["letzte_bewegung"] = zeitVor(0, Uhr::jetzt().time().hour());
        return jsonAntwort(Json{{"success", true}, {"aufgabe", a}});
    };
    auto fertig = [&] {
        a["status"] = "erledigt";
        a["erledigt_am"] = json::s(zeitText(Uhr::jetzt().toUTC()));
        return jsonAntwort(Json{{"success", true}, {"aufgabe", a}});
    };
    if (a.value("status", "") != "offen")
        return jsonAntwort(Json{{"success", false}, {"fehler", "nicht_offen"}});

    if (aktion == QLatin1String("antwort")) {
        const QString wert = antwort("antwort");
        if (wert == QLatin1String("spaeter"))
            return jsonAntwort(Json{{"success", true}});
        if (wert == QLatin1String("nein")) {
            a["status"] = "abgelehnt";
            return jsonAntwort(Json{{"success", true}, {"aufgabe", a}});
        }
        return weiter("p1_arzt");
    }
    if (aktion == QLatin1String("weg_wechseln")) {
        a["weg"] = "personal";
        a["frist_persoenlich"] = tagIn(2);
        return weiter("pe6_angekommen");
    }
    // A step that is not the task's own was answered already.
    const QString schritt = json::text(koerper, "schritt").value_or(QString());
    if (schritt != jetzt && schritt != QLatin1String("p5_weg"))
        return jsonAntwort(Json{{"success", false}, {"fehler", "schritt_veraltet"}});
    if (schritt == QLatin1String("p1_arzt"))
        return weiter("p2_au");
    if (schritt == QLatin1String("p2_au")) {
        if (antwort("antwort") == QLatin1String("nicht_erhalten")) {
            a["status"] = "abgebrochen";
            a["grund"] = "arzt_nein";
            return jsonAntwort(Json{{"success", true}, {"aufgabe", a}});
        }
        return weiter("p3_daten");
    }
    if (schritt == QLatin1String("p3_daten")) {
        const QDate von = QDate::fromString(antwort("au_von"), Qt::ISODate);
        const QDate bis = QDate::fromString(antwort("au_bis"), Qt::ISODate);
        const QDate heute = Uhr::jetzt().date();
        if (!von.isValid() || von > heute.addDays(7) || von < heute.addDays(-30))
            return jsonAntwort(Json{{"success", false}, {"fehler", "datum_unplausibel"}, {"feld", "au_von"}});
        if (!bis.isValid() || bis < von || bis > von.addDays(62))
            return jsonAntwort(Json{{"success", false}, {"fehler", "datum_unplausibel"}, {"feld", "au_bis"}});
        a["au_von"] = json::s(von.toString(Qt::ISODate));
        a["au_bis"] = json::s(bis.toString(Qt::ISODate));
        return weiter("p4_stelle");
    }
    if (schritt == QLatin1String("p4_stelle")) {
        if (antwort("antwort") == QLatin1String("firma") && koerper.contains("firma")) {
            Json firma = koerper["firma"];
            a["weitere_stellen"] = Json::array({{{"typ", "arbeitgeber"},
                                                 {"name", firma.value("name", "")},
                                                 {"ort", firma.value("ort", "")}}});
        }
        return weiter("p5_weg");
    }
    if (schritt == QLatin1String("p5_weg")) {
        if (antwort("weg") == QLatin1String("post")) {
            a["weg"] = "post";
            a["frist_post"] = tagIn(1);
            return weiter("po6_umschlag");
        }
        a["weg"] = "personal";
        a["frist_persoenlich"] = tagIn(2);
        return weiter("pe6_angekommen");
    }
    if (schritt == QLatin1String("pe6_angekommen"))
        return weiter("pe7_eingeworfen");
    if (schritt == QLatin1String("pe7_eingeworfen"))
        return fertig();
    if (schritt == QLatin1String("po6_umschlag")) {
        const bool filiale = antwort("umschlag") == QLatin1String("filiale");
        a["umschlag"] = filiale ? "filiale" : "hat";
        return weiter(filiale ? "po6a_filiale" : "po6b_bereit");
    }
    static const std::pair<const char*, const char*> folge[] = {
        {"po6a_filiale", "po6a_umschlag"}, {"po6a_umschlag", "po6b_bereit"}, {"po6b_bereit", "po7_vorne"},
        {"po7_vorne", "po8_hinten"},       {"po8_hinten", "po9_eingelegt"},  {"po9_eingelegt", "po10_zugeklebt"},
        {"po10_zugeklebt", "po11_filiale"}, {"po11_filiale", "po12_versandart"}};
    for (const auto& [von, nach] : folge)
        if (schritt == QLatin1String(von))
            return weiter(nach);
    if (schritt == QLatin1String("po12_versandart")) {
        a["versandart"] = antwort("versandart") == QLatin1String("einschreiben") ? "einschreiben" : "standard";
        return weiter("po13_abgegeben");
    }
    if (schritt == QLatin1String("po13_abgegeben")) {
        if (const std::optional<QString> nummer = json::text(koerper, "sendungsnummer"))
            a["sendungsnummer"] = json::s(*nummer);
        return fertig();
    }
    return weiter("p1_arzt");
}

Antwort AufgabenEndpunkte::aufgabe(const Anfrage& anfrage)
{
    if (!m_server.angemeldet(anfrage))
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    // The optional photos of a step: taken and forgotten.
    if (!anfrage.teile.isEmpty())
        return jsonAntwort(Json{{"success", true}});
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const QString aktion = koerper ? json::text(*koerper, "action").value_or(QString()) : QString();
    if (koerper) {
        if (std::optional<Antwort> a = m_befreiung.aktion(aktion, *koerper))
            return *a;
        if (std::optional<Antwort> a = krankmeldungSchritt(aktion, *koerper))
            return *a;
    }
    const bool krankOffen = krank().value("status", "") == "offen";
    Json offen = Json::array({auFrage(), m_befreiung.aufgabe()});
    Json erledigt = Json::array({erledigteKrankmeldung()});
    if (krankOffen)
        offen.insert(offen.begin(), krank());
    else
        erledigt.insert(erledigt.begin(), krank());
    auFrageEinordnen(offen, erledigt);
    if (std::optional<Antwort> a = koerper ? auFrageAktion(aktion, *koerper) : std::nullopt)
        return *a;
    if (aktion == QLatin1String("liste"))
        return jsonAntwort(Json{{"success", true}, {"offen", offen}, {"erledigt", erledigt}, {"zaehler", offen.size()}});
    if (aktion == QLatin1String("get")) {
        const qint64 id = json::ganzzahl(*koerper, "id").value_or(0);
        Json gefunden = mitId(offen, id);
        if (gefunden.is_null())
            gefunden = mitId(erledigt, id);
        if (gefunden.is_null())
            return fehlerAntwort(404, QStringLiteral("Aufgabe nicht gefunden."));
        return jsonAntwort(Json{{"success", true}, {"aufgabe", gefunden}});
    }
    if (aktion == QLatin1String("porto"))
        return jsonAntwort(Json{{"success", true},
                                {"porto",
                                 {{"standardbrief_cent", 95},
                                  {"einschreiben_cent", 360},
                                  {"einwurf_einschreiben_cent", 330}}}});
    if (aktion == QLatin1String("filialen"))
        return jsonAntwort(Json{{"success", true}, {"filialen", filialen()}});
    if (aktion == QLatin1String("arbeitgeber_suche"))
        return jsonAntwort(Json{{"success", true}, {"firmen", firmen(json::text(*koerper, "q").value_or(QString()))}});
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

void AufgabenEndpunkte::auFrageEinordnen(Json& offen, Json& erledigt) const
{
    if (m_auFrageStand.is_null())
        return;
    for (auto it = offen.begin(); it != offen.end(); ++it) {
        if ((*it)["typ"] != "au_frage")
            continue;
        if (m_auFrageStand["status"] == "erledigt") {
            erledigt.insert(erledigt.begin(), m_auFrageStand);
            offen.erase(it);
        } else {
            *it = m_auFrageStand;
        }
        break;
    }
    if (!m_auNeu.is_null())
        offen.insert(offen.begin(), m_auNeu);
}

std::optional<Antwort> AufgabenEndpunkte::auFrageAktion(const QString& aktion, const Json& koerper)
{
    const bool antwort = aktion == QLatin1String("au_frage_antwort");
    if (!antwort && aktion != QLatin1String("au_frage_art"))
        return std::nullopt;
    Json frage = m_auFrageStand.is_null() ? auFrage() : m_auFrageStand;
    if (json::ganzzahl(koerper, "id").value_or(0) != frage["id"].get<qint64>())
        return fehlerAntwort(404, QStringLiteral("Aufgabe nicht gefunden."));
    const bool erwartet = antwort ? frage["schritt"] != "art" : frage["schritt"] == "art";
    if (frage["status"] == "erledigt" || !erwartet)
        return jsonAntwort(Json{{"success", false}, {"fehler", "schon_beantwortet"}, {"aufgabe", frage}});
    Json reply{{"success", true}};
    if (antwort) {
        const bool krank = koerper.contains("krank") && koerper["krank"] == true;
        frage["antwort_krank"] = krank;
        if (krank) {
            frage["schritt"] = "art";
        } else {
            frage["status"] = "erledigt";
            frage["erledigt_am"] = Uhr::jetzt().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        }
    } else {
        const QString art = json::text(koerper, "art").value_or(QStringLiteral("neu"));
        Json neu = krankmeldung();
        neu["id"] = 104;
        neu["quelle_au_ende"] = nullptr;
        frage["status"] = "erledigt";
        frage["au_art"] = art == QLatin1String("weiter") ? "weiter" : "neu";
        frage["au_aufgabe_id"] = 104;
        frage["erledigt_am"] = Uhr::jetzt().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        m_auNeu = neu;
        reply["au_aufgabe"] = neu;
    }
    m_auFrageStand = frage;
    reply["aufgabe"] = frage;
    return jsonAntwort(reply);
}

} // namespace norvana::standin
