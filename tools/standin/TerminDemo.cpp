#include "TerminDemo.h"
#include "KartenEndpunkte.h"
#include "StandinDaten.h"

#include "utils/Uhr.h"

namespace norvana::standin {

namespace {

QDateTime demoTerminZeit(const Json& t)
{
    return QDateTime::fromString(json::q(t.value("termin_date", std::string())), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

TerminDemo::TerminDemo()
{
    const QDateTime jetzt = Uhr::jetzt();
    const QDate heute = jetzt.date();
    const QDateTime morgen(heute.addDays(1), QTime(10, 30));
    m_termine.append(
        Json{{"id", mitBegleitung},
             {"title", "Jobcenter Mitte – Weiterbewilligung"},
             {"description", "Bitte Kontoauszüge der letzten drei Monate mitbringen."},
             {"termin_date", json::s(zeitText(morgen))},
             {"duration_minutes", 60},
             {"location", "Jobcenter Mitte, Musterweg 2, 10115 Berlin"},
             {"created_by", 12},
             {"created_by_name", "Sandra Keller"},
             {"status", "scheduled"},
             {"feedback_status", "offen"},
             {"response", nullptr},
             {"braucht_mich", true},
             {"treffpunkt_art", "bahnhof"},
             {"treffpunkt_ort", "Bahnhof Mitte, Ausgang Musterplatz"},
             {"treffpunkt_wo_genau", "am Taxistand"},
             {"treffpunkt_minuten_vorher", 30},
             // On the member's way in the demo town, where the map shows the station.
             {"treffpunkt_lat", KartenEndpunkte::punktIm(-1700, 330).lat},
             {"treffpunkt_lon", KartenEndpunkte::punktIm(-1700, 330).lon},
             {"treffpunkt_frage_offen", false},
             {"erinnerungen", Json::array({Json{{"stufe", "vortag"},
                                                {"gesendet_am", json::s(zeitText(QDateTime(heute, QTime(9, 0))))},
                                                {"wege", Json::array({"sms", "mail"})}}})},
             {"checkin", Json{{"phase", "bereit"}}}});
    // Soon today; late in the evening at the day's last quarter hour, so that it stays today.
    QDateTime heuteUm = jetzt.addSecs(45 * 60);
    if (heuteUm.date() != heute)
        heuteUm = QDateTime(heute, QTime(23, 45));
    m_termine.append(Json{
        {"id", heuteBegleitet},
        {"title", "Sozialamt Mitte – Antrag auf Wohngeld"},
        {"description", "Mietvertrag und Einkommensnachweise mitbringen."},
        {"termin_date", json::s(zeitText(QDateTime(heute, QTime(heuteUm.time().hour(), heuteUm.time().minute()))))},
        {"duration_minutes", 45},
        {"location", "Bezirksamt Mitte, Beispielplatz 1, 10115 Berlin"},
        {"created_by", 12},
        {"created_by_name", "Sandra Keller"},
        {"status", "scheduled"},
        {"feedback_status", "offen"},
        {"response", "confirmed"},
        {"braucht_mich", true},
        // The companion is on the way and asks whether the member is too.
        {"unterwegs", Json{{"eta_minuten", 12}, {"lat", 52.5218}, {"lon", 13.4124}, {"art", "bus"}, {"linie", "M27"}}},
        {"unterwegs_ich", Json{{"frage_offen", true}}},
        {"checkin", Json{{"phase", "bereit"}}}});
    m_termine.append(Json{{"id", naechsteWoche},
                          {"title", "Hausarzt Dr. Brandt – Kontrolle"},
                          {"termin_date", json::s(zeitText(QDateTime(heute.addDays(6), QTime(8, 45))))},
                          {"duration_minutes", 30},
                          {"location", "Praxis Dr. Brandt, Musterweg 21, 10115 Berlin"},
                          {"created_by", 12},
                          {"created_by_name", "Sandra Keller"},
                          {"status", "scheduled"},
                          {"feedback_status", "offen"},
                          {"response", "confirmed"},
                          {"braucht_mich", false}});
    // Earlier today without a companion; the server has asked whether the member went.
    QDateTime heuteFrueh = jetzt.addSecs(-90 * 60);
    if (heuteFrueh.date() != heute)
        heuteFrueh = QDateTime(heute, QTime(0, 0));
    heuteFrueh.setTime(QTime(heuteFrueh.time().hour(), heuteFrueh.time().minute()));
    m_termine.append(
        Json{{"id", heuteAllein},
             {"title", "Apotheke am Stadtpark – Rezept abholen"},
             {"termin_date", json::s(zeitText(heuteFrueh))},
             {"duration_minutes", 30},
             {"location", "Apotheke am Stadtpark, Parkweg 45, 10115 Berlin"},
             {"created_by", 12},
             {"created_by_name", "Sandra Keller"},
             {"status", "scheduled"},
             {"feedback_status", "offen"},
             {"mitglied_gefragt_am", json::s(zeitText(std::max(heuteFrueh.addSecs(30 * 60), jetzt.addSecs(-60))))},
             {"response", "confirmed"},
             {"braucht_mich", false}});
    // The member's daughter's appointment, in two days.
    m_termine.append(Json{{"id", kindTermin},
                          {"title", "Kinderarzt Dr. Sommer – Vorsorgeuntersuchung"},
                          {"termin_date", json::s(zeitText(QDateTime(heute.addDays(2), QTime(15, 0))))},
                          {"duration_minutes", 45},
                          {"location", "Kinderarztpraxis Dr. Sommer, Musterallee 4, 10115 Berlin"},
                          {"created_by", 12},
                          {"created_by_name", "Sandra Keller"},
                          {"status", "scheduled"},
                          {"feedback_status", "offen"},
                          {"response", "confirmed"},
                          {"braucht_mich", false},
                          {"participant_user_id", kindUserId},
                          {"participant_vorname", "Lena"},
                          {"participant_nachname", json::s(StandinDaten::demoMitglied().nachname)},
                          {"participant_mitgliedernummer", "M10007"},
                          {"participant_role", "kind"}});
    m_termine.append(Json{{"id", gestern},
                          {"title", "Bürgeramt Mitte – Personalausweis"},
                          {"termin_date", json::s(zeitText(QDateTime(heute.addDays(-1), QTime(14, 0))))},
                          {"duration_minutes", 30},
                          {"location", "Bürgeramt Mitte, Beispielplatz 5, 10115 Berlin"},
                          {"created_by", 12},
                          {"created_by_name", "Sandra Keller"},
                          {"status", "scheduled"},
                          {"feedback_status", "offen"},
                          {"mitglied_gefragt_am", json::s(zeitText(QDateTime(heute, QTime(8, 0))))},
                          {"response", "confirmed"},
                          {"braucht_mich", false}});
    // Two that are long over, for the calendar's past.
    m_termine.append(Json{{"id", vorigeWoche},
                          {"title", "Krankenkasse – Beratung zur Zuzahlung"},
                          {"description", "Befreiungsantrag besprochen."},
                          {"termin_date", json::s(zeitText(QDateTime(heute.addDays(-8), QTime(10, 0))))},
                          {"duration_minutes", 45},
                          {"location", "IGK Isartal, Geschäftsstelle Mitte, Am Mustergarten 7, 10115 Berlin"},
                          {"created_by", 12},
                          {"created_by_name", "Sandra Keller"},
                          {"status", "scheduled"},
                          {"feedback_status", "wahrgenommen"},
                          {"response", "confirmed"},
                          {"braucht_mich", true}});
    m_termine.append(Json{{"id", letzterMonat},
                          {"title", "Wohnungsamt – Besichtigung"},
                          {"termin_date", json::s(zeitText(QDateTime(heute.addDays(-20), QTime(13, 30))))},
                          {"duration_minutes", 60},
                          {"location", "Bezirksamt Mitte, Beispielplatz 1, 10115 Berlin"},
                          {"created_by", 12},
                          {"created_by_name", "Sandra Keller"},
                          {"status", "cancelled"},
                          {"feedback_status", "offen"},
                          {"response", "declined"},
                          {"braucht_mich", false}});
}

Json TerminDemo::liste(const QString& filter, const QDate& von, const QDate& bis) const
{
    const QDateTime jetzt = Uhr::jetzt();
    QList<Json> auswahl;
    for (const Json& t : m_termine) {
        const QDateTime beginn = demoTerminZeit(t);
        const QDateTime ende = beginn.addSecs(60 * t.value("duration_minutes", qint64(60)));
        bool rein = false;
        if (von.isValid())
            rein = beginn.date() >= von && beginn.date() <= (bis.isValid() ? bis : von);
        else if (filter == QLatin1String("past"))
            rein = ende < jetzt;
        else
            rein = !(ende < jetzt);
        if (rein)
            auswahl.append(t);
    }
    // Oldest first for every filter: the calendar turns the past round itself.
    std::sort(auswahl.begin(), auswahl.end(),
              [](const Json& a, const Json& b) { return demoTerminZeit(a) < demoTerminZeit(b); });
    Json liste = Json::array();
    for (const Json& t : auswahl)
        liste.push_back(t);
    return liste;
}

int TerminDemo::offeneAntworten() const
{
    const QDateTime jetzt = Uhr::jetzt();
    int n = 0;
    for (const Json& t : m_termine) {
        if (t.value("status", std::string()) != "scheduled" || abgeschlossen(t))
            continue;
        const QDateTime beginn = demoTerminZeit(t);
        const QDateTime ende = beginn.addSecs(60 * t.value("duration_minutes", qint64(60)));
        const bool antwort = beginn > jetzt && (!t.contains("response") || t["response"].is_null());
        const Json* ich = json::feld(t, "unterwegs_ich");
        const bool unterwegsFrage = ende > jetzt && ich && ich->is_object() && ich->value("frage_offen", false);
        if (antwort || unterwegsFrage)
            ++n;
    }
    return n;
}

bool TerminDemo::abgeschlossen(const Json& termin)
{
    const Json* stand = json::feld(termin, "checkin");
    const QString phase = stand ? json::text(*stand, "phase").value_or(QString()) : QString();
    return phase == QLatin1String("fertig") || phase == QLatin1String("auto_geschlossen");
}

void TerminDemo::angekommen(qint64 id)
{
    Json* t = termin(id);
    if (!t)
        return;
    // The companion checked the member in where they met: the meeting point is no question any more.
    if (json::wahrheit(*t, "braucht_mich").value_or(false) && !json::text(*t, "treffpunkt_art"))
        treffpunktSetzen(id, QStringLiteral("termin_ort"));
    t->erase("unterwegs");
    Json ich =
        t->contains("unterwegs_ich") && (*t)["unterwegs_ich"].is_object() ? (*t)["unterwegs_ich"] : Json::object();
    ich["frage_offen"] = false;
    ich["angekommen"] = true;
    ich["laeuft"] = false;
    (*t)["unterwegs_ich"] = ich;
}

void TerminDemo::treffpunktSetzen(qint64 id, const QString& art)
{
    Json* t = termin(id);
    if (!t)
        return;
    (*t)["treffpunkt_art"] = json::s(art);
    (*t)["treffpunkt_frage_offen"] = false;
    if (!t->contains("treffpunkt_minuten_vorher"))
        (*t)["treffpunkt_minuten_vorher"] = 30;
    for (const char* feld : {"treffpunkt_ort", "treffpunkt_wo_genau", "treffpunkt_lat", "treffpunkt_lon"})
        t->erase(feld);
    std::optional<GeoPunkt> pin;
    if (art == QLatin1String("termin_ort")) {
        const QString ort = json::q(t->value("location", std::string()));
        (*t)["treffpunkt_ort"] = json::s(ort.section(QLatin1Char(','), 0, 0));
        (*t)["treffpunkt_wo_genau"] = "vor dem Eingang";
        pin = KartenEndpunkte::ortVon(ort);
    } else if (art == QLatin1String("bahnhof")) {
        (*t)["treffpunkt_ort"] = "Bahnhof Mitte, Ausgang Musterplatz";
        (*t)["treffpunkt_wo_genau"] = "am Taxistand";
        pin = KartenEndpunkte::punktIm(-1700, 330);
    } else if (art == QLatin1String("haltestelle")) {
        (*t)["treffpunkt_ort"] = "Bushaltestelle Stadtpark";
        pin = KartenEndpunkte::punktIm(-650, 500);
    }
    if (pin) {
        (*t)["treffpunkt_lat"] = pin->lat;
        (*t)["treffpunkt_lon"] = pin->lon;
    }
}

QString TerminDemo::treffenText(const Json& t)
{
    const int minuten = int(json::ganzzahl(t, "treffpunkt_minuten_vorher").value_or(30));
    const QString art = json::text(t, "treffpunkt_art").value_or(QString());
    if (art == QLatin1String("abholung"))
        return QStringLiteral("Ihre Begleitung holt Sie %1 Minuten vorher zu Hause ab").arg(minuten);
    QString ort =
        json::text(t, "treffpunkt_ort").value_or(json::text(t, "treffpunkt_antwort_text").value_or(QString()));
    if (const std::optional<QString> genau = json::text(t, "treffpunkt_wo_genau"))
        ort += QStringLiteral(", ") + *genau;
    return ort.isEmpty() ? QStringLiteral("Treffen %1 Minuten vorher").arg(minuten)
                         : QStringLiteral("Treffen %1 Minuten vorher: %2").arg(minuten).arg(ort);
}

Json* TerminDemo::termin(qint64 id)
{
    for (Json& t : m_termine)
        if (t.value("id", qint64(0)) == id)
            return &t;
    return nullptr;
}

void TerminDemo::ergoTerminAnlegen(const QDateTime& beginn, const QString& praxis, const QString& ort)
{
    if (termin(ergotherapie))
        return;
    m_termine.append(Json{{"id", ergotherapie},
                          {"title", json::s(QStringLiteral("Ergotherapie – ") + praxis)},
                          {"termin_date", json::s(zeitText(beginn))},
                          {"duration_minutes", 45},
                          {"location", json::s(ort)},
                          {"created_by", 12},
                          {"created_by_name", "Sandra Keller"},
                          {"status", "scheduled"},
                          {"feedback_status", "offen"},
                          {"response", nullptr},
                          {"braucht_mich", false}});
}

} // namespace norvana::standin
