#include "BefreiungAufgabe.h"
#include "StandinDaten.h"

#include "models/befreiung/BefreiungAntrag.h"
#include "models/befreiung/BefreiungIban.h"
#include "utils/Uhr.h"

#include <QRandomGenerator>
#include <algorithm>
#include <QRegularExpression>
#include <QStringList>

namespace norvana::standin {

namespace {

const QStringList& befrFormSchritte()
{
    static const QStringList s{QStringLiteral("f1_person"),    QStringLiteral("f2_familienstand"),
                               QStringLiteral("f3_konto"),     QStringLiteral("f4_haushalt"),
                               QStringLiteral("f5_einnahmen"), QStringLiteral("f6_unterschrift")};
    return s;
}

// The server's refusal of an applicant answer; none when it takes it.
std::optional<QString> befrPersonPruefen(const Json& daten, const Json& akte)
{
    if (const Json* aenderungen = json::feld(daten, "aenderungen"); aenderungen && aenderungen->is_object()) {
        for (const char* n : {"vorname", "nachname", "strasse", "plz", "ort", "versichertennummer"})
            if (const Json* w = json::feld(*aenderungen, n); w && (!w->is_string() || json::q(w->get<std::string>()).trimmed().isEmpty()))
                return QStringLiteral("feld_leer");
        if (const std::optional<QString> nr = json::text(*aenderungen, "versichertennummer");
            nr && !QRegularExpression(QStringLiteral("^[A-Z][0-9]{9}$")).match(*nr).hasMatch())
            return QStringLiteral("versichertennummer_ungueltig");
        if (const std::optional<QString> plz = json::text(*aenderungen, "plz");
            plz && !QRegularExpression(QStringLiteral("^[0-9]{5}$")).match(*plz).hasMatch())
            return QStringLiteral("plz_ungueltig");
        return std::nullopt;
    }
    if (json::wahrheit(daten, "bestaetigt") == true) {
        const Json* fehlt = json::feld(akte, "fehlt");
        if (fehlt && fehlt->is_array() && !fehlt->empty())
            return QStringLiteral("angaben_fehlen");
        return std::nullopt;
    }
    return QStringLiteral("angaben_fehlen");
}

// The bank list of the stand-in: bank code to name and BIC.
struct BefrBank
{
    const char* name;
    const char* bic;
};

std::optional<BefrBank> befrBankAusListe(const QString& blz)
{
    if (blz == QLatin1String("70150000"))
        return BefrBank{"Stadtsparkasse München", "SSKMDEMMXXX"};
    if (blz == QLatin1String("37040044"))
        return BefrBank{"Commerzbank", "COBADEFFXXX"};
    if (blz == QLatin1String("70020270"))
        return BefrBank{"UniCredit Bank - HypoVereinsbank", nullptr};
    return std::nullopt;
}

// A bank code whose entry was removed from the list.
bool befrBankGeloescht(const QString& blz)
{
    return blz == QLatin1String("70090500");
}

// The room on the form for the roles of a household answer; none when it fits.
std::optional<Json> befrHaushaltPruefen(const Json& daten, const Json& formular)
{
    if (json::wahrheit(daten, "allein") == true)
        return std::nullopt;
    const Json* personen = json::feld(daten, "personen");
    if (!personen || !personen->is_array() || personen->empty())
        return Json{{"success", false}, {"fehler", "daten_fehlen"}};
    qint64 kinder = 0;
    qint64 partner = 0;
    for (const Json& p : *personen) {
        const QString rolle = json::text(p, "rolle").value_or(QString());
        if (rolle == QLatin1String("kind"))
            ++kinder;
        else if (rolle == QLatin1String("partner"))
            ++partner;
        else
            return Json{{"success", false}, {"fehler", "daten_fehlen"}};
    }
    const qint64 maxKinder = json::ganzzahl(formular, "max_kinder").value_or(7);
    const qint64 maxPartner = json::ganzzahl(formular, "max_partner").value_or(1);
    if (kinder > maxKinder)
        return Json{{"success", false}, {"fehler", "zu_viele_kinder"}, {"max", maxKinder}};
    if (partner > maxPartner)
        return Json{{"success", false}, {"fehler", "zu_viele_partner"}};
    return std::nullopt;
}

} // namespace

Json BefreiungAufgabe::ibanAuskunft(const QString& text)
{
    const QString iban = BefreiungIban::normal(text);
    Json a{{"success", true},
           {"gueltig", BefreiungIban::pruefen(iban) == IbanStand::richtig},
           {"land", json::s(iban.left(2))},
           {"iban_formatiert", json::s(BefreiungIban::gruppen(iban))}};
    if (!a["gueltig"].get<bool>())
        return a;
    if (BefreiungIban::ausland(iban)) {
        a["hinweis"] = "ausland_ohne_bankliste";
        return a;
    }
    const QString blz = iban.mid(4, 8);
    a["blz"] = json::s(blz);
    if (const std::optional<BefrBank> bank = befrBankAusListe(blz)) {
        a["bank_name"] = json::s(QString::fromUtf8(bank->name));
        a["bic"] = bank->bic ? Json(bank->bic) : Json();
    } else if (befrBankGeloescht(blz)) {
        a["hinweis"] = "bank_geloescht";
    }
    return a;
}

std::optional<QString> BefreiungAufgabe::kontoPruefen(const Json& daten)
{
    const QString art = json::text(daten, "art").value_or(QString());
    const QString inhaber = json::text(daten, "inhaber").value_or(QString());
    if ((art != QLatin1String("akte") && art != QLatin1String("neu"))
        || (inhaber != QLatin1String("selbst") && inhaber != QLatin1String("andere")))
        return QStringLiteral("daten_fehlen");
    if (inhaber == QLatin1String("andere") && json::text(daten, "inhaber_name").value_or(QString()).trimmed().isEmpty())
        return QStringLiteral("inhaber_name_fehlt");
    if (art == QLatin1String("akte"))
        return std::nullopt;
    const Json auskunft = ibanAuskunft(json::text(daten, "iban").value_or(QString()));
    if (!auskunft["gueltig"].get<bool>())
        return QStringLiteral("iban_ungueltig");
    if (!auskunft.contains("bank_name") && json::text(daten, "bank_name").value_or(QString()).trimmed().isEmpty())
        return QStringLiteral("bank_name_fehlt");
    return std::nullopt;
}

BefreiungAufgabe::BefreiungAufgabe()
{
    const QDate heute = Uhr::jetzt().date();
    // Nothing answered yet: the opening question comes first.
    m_aufgabe = Json{
        {"id", 103},
        {"typ", "befreiung_antrag"},
        {"status", "offen"},
        {"schritt", "frage"},
        {"angelegt_am", json::s(zeitText(QDateTime(heute.addDays(-3), QTime(9, 0)).toUTC()))},
        {"jahr", heute.year()},
        {"kasse",
         {{"id", 7},
          {"name", "IGK Isartal"},
          {"strasse", "Am Mustergarten 12"},
          {"plz", "80339"},
          {"ort", "München"},
          {"lat", 48.1405},
          {"lon", 11.5320},
          {"geschaeftsstelle",
           {{"name", "IGK Isartal, Geschäftsstelle Schwabing"},
            {"strasse", "Beispielweg 7"},
            {"plz", "80804"},
            {"ort", "München"},
            {"lat", 48.1701},
            {"lon", 11.5869}}}}},
        {"formular",
         {{"code", "igk_2025"},
          {"titel", "Antrag auf Befreiung von Zuzahlungen"},
          {"seiten", 2},
          {"max_kinder", 4},
          {"max_partner", 1}}},
        {"brief",
         {{"id", 55},
          {"datum", json::s(heute.addDays(-20).toString(Qt::ISODate))},
          {"eingang", json::s(heute.addDays(-18).toString(Qt::ISODate))}}},
        {"vorbelegt",
         {{"person",
           {{"vorname", json::s(StandinDaten::demoMitglied().vorname)},
            {"nachname", json::s(StandinDaten::demoMitglied().nachname)},
            {"strasse", StandinDaten::demoMitglied().anschrift.value("strasse", "")},
            {"hausnummer", StandinDaten::demoMitglied().anschrift.value("hausnummer", "")},
            {"plz", StandinDaten::demoMitglied().anschrift.value("plz", "")},
            {"ort", StandinDaten::demoMitglied().anschrift.value("ort", "")},
            {"geburtsdatum", StandinDaten::demoMitglied().anschrift.value("geburtsdatum", "")},
            {"telefon", StandinDaten::demoMitglied().anschrift.value("telefon_mobil", "")},
            {"email", json::s(StandinDaten::demoMitglied().email)},
            {"versichertennummer", "A123456789"},
            {"fehlt", Json::array()}}},
          {"familienstand", {{"wert", "verwitwet"}}},
          {"konto",
           {{"vorhanden", true},
            {"iban_maskiert", "DE89 **** **** **** **30 00"},
            {"bank_name", "Stadtsparkasse München"},
            {"bic", "SSKMDEMMXXX"},
            {"inhaber", json::s(StandinDaten::demoMitglied().name())},
            {"pruefziffer_ok", true},
            {"bank_gefunden", true}}},
          {"haushalt_vorjahr",
           {{"allein", false},
            {"personen", Json::array({{{"rolle", "kind"},
                                       {"vorname", "Lena"},
                                       {"nachname", json::s(StandinDaten::demoMitglied().nachname)},
                                       {"geburtsdatum", json::s(QDate(heute.year() - 14, 9, 3).toString(Qt::ISODate))},
                                       {"kasse", "IGK Isartal"}}})}}},
          {"einnahmen", Json::array({{{"quelle", "rente"},
                                      {"status", "ja"},
                                      {"titel", "Deutsche Rentenversicherung"},
                                      {"von", json::s(QDate(heute.year(), 1, 1).toString(Qt::ISODate))},
                                      {"bis", json::s(QDate(heute.year(), 12, 31).toString(Qt::ISODate))},
                                      {"betrag_monat_cent", 98450}}})}}},
        {"antworten", Json::object()},
        {"pdf", {{"nachweise", 1}, {"seiten_gesamt", nullptr}}},
        {"vorstand_aktion", nullptr}};
}

const Json& BefreiungAufgabe::aufgabe() const
{
    if (m_druckFertig && m_aufgabe.value("schritt", "") == "d2_druck_wartet") {
        m_druckFertig = false;
        m_aufgabe["schritt"] = "d3_gedruckt";
        if (m_melden)
            m_melden(QStringLiteral("Befreiung: das Formular ist im Verein gedruckt."));
        return m_aufgabe;
    }
    // The demo hands the printed form over at once once the appointment is booked.
    if (m_uebergabeFertig && m_aufgabe.value("schritt", "") == "d4_termin") {
        m_uebergabeFertig = false;
        m_aufgabe["schritt"] = "e1_weg";
        if (m_melden)
            m_melden(QStringLiteral("Befreiung: das gedruckte Formular wurde beim Termin übergeben."));
    }
    return m_aufgabe;
}

bool BefreiungAufgabe::istSie(const Json& koerper) const
{
    return json::ganzzahl(koerper, "id") == json::ganzzahl(m_aufgabe, "id");
}

std::optional<Antwort> BefreiungAufgabe::aktion(const QString& aktion, const Json& koerper)
{
    if (aktion == QLatin1String("befreiung_antwort"))
        return antwort(koerper);
    if (aktion == QLatin1String("befreiung_code_anfordern"))
        return codeAnfordern(koerper);
    if (aktion == QLatin1String("befreiung_unterschreiben"))
        return unterschreiben(koerper);
    if (std::optional<Antwort> a = nachDemDruck(aktion, koerper))
        return a;
    if (aktion == QLatin1String("befreiung_iban_pruefen"))
        return jsonAntwort(ibanAuskunft(json::text(koerper, "iban").value_or(QString())));
    if (aktion != QLatin1String("befreiung_schritt"))
        return std::nullopt;
    if (!istSie(koerper))
        return fehlerAntwort(404, QStringLiteral("Aufgabe nicht gefunden."));
    if (m_aufgabe.value("status", "") != "offen")
        return jsonAntwort(Json{{"success", false}, {"fehler", "nicht_offen"}});
    const QString schritt = json::text(koerper, "schritt").value_or(QString());
    const qsizetype gesendet = befrFormSchritte().indexOf(schritt);
    const qsizetype jetzt = befrFormSchritte().indexOf(json::q(m_aufgabe.value("schritt", "")));
    // A step ahead of the task's own is not open yet; an earlier one may be answered again.
    if (gesendet < 0 || jetzt < 0 || gesendet > jetzt)
        return jsonAntwort(Json{{"success", false}, {"fehler", "anderer_schritt"}});
    const Json* daten = json::feld(koerper, "daten");
    if (!daten || !daten->is_object())
        return jsonAntwort(Json{{"success", false}, {"fehler", "daten_fehlen"}});
    if (schritt == QLatin1String("f1_person")) {
        if (const std::optional<QString> fehler = befrPersonPruefen(*daten, m_aufgabe["vorbelegt"]["person"]))
            return jsonAntwort(Json{{"success", false}, {"fehler", json::s(*fehler)}});
    }
    if (schritt == QLatin1String("f3_konto")) {
        if (const std::optional<QString> fehler = kontoPruefen(*daten))
            return jsonAntwort(Json{{"success", false}, {"fehler", json::s(*fehler)}});
    }
    if (schritt == QLatin1String("f4_haushalt")) {
        if (const std::optional<Json> fehler = befrHaushaltPruefen(*daten, m_aufgabe["formular"]))
            return jsonAntwort(*fehler);
    }
    m_aufgabe["antworten"][json::s(schritt)] = *daten;
    if (schritt == QLatin1String("f5_einnahmen") && json::feld(*daten, "einwand")) {
        // An objection: the association checks the incomes first.
        m_aufgabe["status"] = "wartet_vorstand";
        m_aufgabe["vorstand_aktion"] = "einnahmen_pruefen";
        return jsonAntwort(Json{{"success", true}, {"aufgabe", m_aufgabe}});
    }
    // The last step, the signing, is left by its own action.
    m_aufgabe["schritt"] = json::s(befrFormSchritte().at(qMin(gesendet + 1, befrFormSchritte().size() - 1)));
    return jsonAntwort(Json{{"success", true}, {"aufgabe", m_aufgabe}});
}

std::optional<Antwort> BefreiungAufgabe::pdf(qint64 id, const QString& fassung) const
{
    if (id != json::ganzzahl(m_aufgabe, "id").value_or(-1))
        return std::nullopt;
    const bool lese = fassung == QLatin1String("lesefassung");
    if (fassung == QLatin1String("nachweise"))
        return Antwort::mitTyp(200, "application/pdf",
                               einfachesPdf({{QStringLiteral("Nachweise"), QStringLiteral("Rentenbescheid 2025"),
                                              StandinDaten::demoMitglied().name()}}));
    if (!lese && fassung != QLatin1String("antrag"))
        return fehlerAntwort(400, QStringLiteral("Unbekannte Fassung."));
    // As many pages as the task says the form has, so that reading ends where the card said.
    const int anzahl = int(
        std::clamp<qint64>(json::ganzzahl(m_aufgabe.value("formular", Json::object()), "seiten").value_or(1), 1, 40));
    const QString kasse = json::q(m_aufgabe.value("kasse", Json::object()).value("name", ""));
    // The member's one address, as the profile and the form hold it.
    const Json& a = StandinDaten::demoMitglied().anschrift;
    const QString anschrift =
        QStringLiteral("%1 %2, %3 %4")
            .arg(json::q(a.value("strasse", std::string())), json::q(a.value("hausnummer", std::string())),
                 json::q(a.value("plz", std::string())), json::q(a.value("ort", std::string())));
    QList<QStringList> seiten;
    for (int i = 1; i <= anzahl; ++i)
        seiten << QStringList{lese ? QStringLiteral("Antrag auf Befreiung - Lesefassung")
                                   : QStringLiteral("Antrag auf Befreiung von Zuzahlungen"),
                              QStringLiteral("Seite %1 von %2").arg(i).arg(anzahl),
                              StandinDaten::demoMitglied().name() + QStringLiteral(", ") + anschrift,
                              lese ? QStringLiteral("(\u00dcbersetzung der Angaben)") : kasse};
    return Antwort::mitTyp(200, "application/pdf", einfachesPdf(seiten));
}

std::optional<QString> BefreiungAufgabe::unterschriftGesperrt() const
{
    if (m_aufgabe.value("status", "") != "offen" || m_aufgabe.value("schritt", "") != "f6_unterschrift")
        return QStringLiteral("nicht_vollstaendig");
    return std::nullopt;
}

std::optional<Antwort> BefreiungAufgabe::codeAnfordern(const Json& koerper)
{
    if (!istSie(koerper))
        return fehlerAntwort(404, QStringLiteral("Aufgabe nicht gefunden."));
    if (const std::optional<QString> fehler = unterschriftGesperrt())
        return jsonAntwort(Json{{"success", false}, {"fehler", json::s(*fehler)}});
    // A new code each time; the demo member's phone is the stand-in's console.
    m_code = QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
    m_fehlversuche = 0;
    if (m_melden)
        m_melden(QStringLiteral("SMS an die Mobilnummer des Demo-Mitglieds: Ihr Code lautet %1").arg(*m_code));
    const QString an =
        rufnummerMaske(json::q(StandinDaten::demoMitglied().anschrift.value("telefon_mobil", std::string())));
    return jsonAntwort(Json{{"success", true}, {"gesendet_an", json::s(an)}});
}

std::optional<Antwort> BefreiungAufgabe::unterschreiben(const Json& koerper)
{
    if (!istSie(koerper))
        return fehlerAntwort(404, QStringLiteral("Aufgabe nicht gefunden."));
    if (const std::optional<QString> fehler = unterschriftGesperrt())
        return jsonAntwort(Json{{"success", false}, {"fehler", json::s(*fehler)}});
    if (!m_code)
        return jsonAntwort(Json{{"success", false}, {"fehler", "code_fehlt"}});
    const QString code = json::text(koerper, "code").value_or(QString());
    if (code != *m_code) {
        if (++m_fehlversuche >= 3) {
            m_code.reset();
            return jsonAntwort(Json{{"success", false}, {"fehler", "zu_viele_versuche"}});
        }
        return jsonAntwort(Json{{"success", false}, {"fehler", "code_falsch"}});
    }
    const QString svg = json::text(koerper, "unterschrift").value_or(QString());
    if (!svg.startsWith(QLatin1String("<svg ")) || json::wahrheit(koerper, "gelesen") != true)
        return jsonAntwort(Json{{"success", false}, {"fehler", "daten_fehlen"}});
    m_code.reset();
    m_aufgabe["antworten"]["f6_unterschrift"] = Json{{"unterschrieben", true}};
    m_aufgabe["schritt"] = "d1_druck_wahl";
    return jsonAntwort(Json{{"success", true}, {"aufgabe", m_aufgabe}});
}

std::optional<Antwort> BefreiungAufgabe::antwort(const Json& koerper)
{
    if (!istSie(koerper))
        return fehlerAntwort(404, QStringLiteral("Aufgabe nicht gefunden."));
    if (m_aufgabe.value("status", "") != "offen" || m_aufgabe.value("schritt", "") != "frage")
        return jsonAntwort(Json{{"success", false}, {"fehler", "anderer_schritt"}});
    const QString antwort = json::text(koerper, "antwort").value_or(QString());
    if (antwort == QLatin1String("spaeter"))
        return jsonAntwort(Json{{"success", true}});
    if (antwort == QLatin1String("nein")) {
        m_aufgabe["schritt"] = "f1_person";
    } else if (antwort == QLatin1String("ja")) {
        const Json* monat = json::feld(koerper, "monat");
        if (monat && !(monat->is_number_integer() && *monat >= 0 && *monat <= 12))
            return jsonAntwort(Json{{"success", false}, {"fehler", "monat_ungueltig"}});
        m_aufgabe["status"] = "erledigt";
        m_aufgabe["grund"] = "bereits_gestellt";
    } else {
        return jsonAntwort(Json{{"success", false}, {"fehler", "antwort_ungueltig"}});
    }
    return jsonAntwort(Json{{"success", true}, {"aufgabe", m_aufgabe}});
}

std::optional<Antwort> BefreiungAufgabe::nachDemDruck(const QString& aktion, const Json& koerper)
{
    static const QStringList aktionen{QStringLiteral("befreiung_druck"),
                                      QStringLiteral("befreiung_termin_nein"),
                                      QStringLiteral("befreiung_selbst_gedruckt"),
                                      QStringLiteral("befreiung_termin_zeiten"),
                                      QStringLiteral("befreiung_termin"),
                                      QStringLiteral("befreiung_weg"),
                                      QStringLiteral("schritt")};
    if (!aktionen.contains(aktion))
        return std::nullopt;
    if (!istSie(koerper))
        return aktion == QLatin1String("schritt")
                   ? std::nullopt
                   : std::optional<Antwort>(fehlerAntwort(404, QStringLiteral("Aufgabe nicht gefunden.")));
    const QString jetzt = json::q(m_aufgabe.value("schritt", ""));
    auto weiter = [this](const char* schritt) {
        m_aufgabe["schritt"] = schritt;
        return jsonAntwort(Json{{"success", true}, {"aufgabe", m_aufgabe}});
    };
    auto falsch = [] { return jsonAntwort(Json{{"success", false}, {"fehler", "anderer_schritt"}}); };
    if (aktion == QLatin1String("befreiung_druck")) {
        if (jetzt != QLatin1String("d1_druck_wahl"))
            return falsch();
        const QString wahl = json::text(koerper, "wahl").value_or(QString());
        if (wahl == QLatin1String("selbst"))
            return weiter("d5_selbst_drucken");
        if (wahl != QLatin1String("verein"))
            return jsonAntwort(Json{{"success", false}, {"fehler", "wahl_ungueltig"}});
        // The association prints it while the member waits; the next look shows it printed.
        m_druckFertig = true;
        return weiter("d2_druck_wartet");
    }
    if (aktion == QLatin1String("befreiung_termin_nein"))
        return jetzt == QLatin1String("d3_gedruckt") ? weiter("e1_weg") : falsch();
    if (aktion == QLatin1String("befreiung_selbst_gedruckt"))
        return jetzt == QLatin1String("d5_selbst_drucken") ? weiter("e1_weg") : falsch();
    const QDate heute = Uhr::jetzt().toLocalTime().date();
    if (aktion == QLatin1String("befreiung_termin_zeiten")) {
        Json tage = Json::array();
        int gefunden = 0;
        for (QDate d = heute.addDays(1); gefunden < 6; d = d.addDays(1)) {
            if (d.dayOfWeek() > 5)
                continue;
            Json zeiten = gefunden == 2 ? Json::array() : Json::array({"9:30", "11:00", "14:30"});
            if (gefunden == 0 && m_zweiteVergeben)
                zeiten = Json::array({"9:30", "14:30"});
            tage.push_back({{"datum", json::s(d.toString(Qt::ISODate))}, {"zeiten", zeiten}});
            ++gefunden;
        }
        return jsonAntwort(Json{{"success", true}, {"tage", tage}});
    }
    if (aktion == QLatin1String("befreiung_termin")) {
        if (jetzt != QLatin1String("d3_gedruckt") && jetzt != QLatin1String("d4_termin"))
            return falsch();
        const QString zeit = json::text(koerper, "zeit").value_or(QString());
        const std::optional<QDate> datum = befreiungDatum(koerper.value("datum", Json()));
        if (!datum || zeit.isEmpty())
            return jsonAntwort(Json{{"success", false}, {"fehler", "daten_fehlen"}});
        // The demo's first day at 11:00 has just gone to someone else.
        if (zeit == QLatin1String("11:00") && !m_zweiteVergeben) {
            m_zweiteVergeben = true;
            return jsonAntwort(Json{{"success", false}, {"fehler", "zeit_vergeben"}});
        }
        m_aufgabe["termin"] = {{"datum", json::s(befreiungIsoDatum(*datum))}, {"zeit", json::s(zeit)}};
        m_uebergabeFertig = true;
        return weiter("d4_termin");
    }
    if (aktion == QLatin1String("befreiung_weg")) {
        if (jetzt != QLatin1String("e1_weg"))
            return falsch();
        const QString weg = json::text(koerper, "weg").value_or(QString());
        if (weg == QLatin1String("personal")) {
            m_aufgabe["weg"] = "personal";
            return weiter("pe6_angekommen");
        }
        if (weg == QLatin1String("post")) {
            m_aufgabe["weg"] = "post";
            m_aufgabe["porto"] = {{"blatt", 4}, {"produkt", "kompaktbrief"}, {"cent", 100}, {"einschreiben_cent", 335}};
            return weiter("po6_umschlag");
        }
        return jsonAntwort(Json{{"success", false}, {"fehler", "weg_ungueltig"}});
    }
    return wegSchritt(koerper);
}

std::optional<Antwort> BefreiungAufgabe::wegSchritt(const Json& koerper)
{
    const QString jetzt = json::q(m_aufgabe.value("schritt", ""));
    const QString schritt = json::text(koerper, "schritt").value_or(QString());
    if (schritt != jetzt)
        return jsonAntwort(Json{{"success", false}, {"fehler", "schritt_veraltet"}});
    auto weiter = [this](const char* naechster) {
        m_aufgabe["schritt"] = naechster;
        return jsonAntwort(Json{{"success", true}, {"aufgabe", m_aufgabe}});
    };
    auto fertig = [this] {
        m_aufgabe["status"] = "erledigt";
        m_aufgabe["schritt"] = "fertig";
        m_aufgabe["abgegeben_am"] = json::s(zeitText(Uhr::jetzt().toUTC()));
        if (m_melden)
            m_melden(QStringLiteral("Befreiung: der Antrag ist abgegeben."));
        return jsonAntwort(Json{{"success", true}, {"aufgabe", m_aufgabe}});
    };
    if (schritt == QLatin1String("pe6_angekommen"))
        return weiter("pe7_eingeworfen");
    if (schritt == QLatin1String("pe7_eingeworfen"))
        return fertig();
    if (schritt == QLatin1String("po6_umschlag")) {
        const QString umschlag = json::text(koerper, "umschlag").value_or(QString());
        if (umschlag != QLatin1String("hat") && umschlag != QLatin1String("filiale"))
            return jsonAntwort(Json{{"success", false}, {"fehler", "daten_fehlen"}});
        m_aufgabe["umschlag"] = json::s(umschlag);
        return weiter(umschlag == QLatin1String("hat") ? "po6b_bereit" : "po6a_filiale");
    }
    if (schritt == QLatin1String("po6a_filiale"))
        return weiter("po6a_umschlag");
    if (schritt == QLatin1String("po6a_umschlag") || schritt == QLatin1String("po6b_bereit"))
        return weiter("po7_vorne");
    if (schritt == QLatin1String("po7_vorne"))
        return weiter("po8_hinten");
    if (schritt == QLatin1String("po8_hinten"))
        return weiter("po9_eingelegt");
    if (schritt == QLatin1String("po9_eingelegt"))
        return weiter("po10_zugeklebt");
    if (schritt == QLatin1String("po10_zugeklebt"))
        return weiter(m_aufgabe.value("umschlag", "") == "filiale" ? "po12_versandart" : "po11_filiale");
    if (schritt == QLatin1String("po11_filiale"))
        return weiter("po12_versandart");
    if (schritt == QLatin1String("po12_versandart")) {
        const QString art = json::text(koerper, "versandart").value_or(QString());
        if (art != QLatin1String("einschreiben") && art != QLatin1String("standard"))
            return jsonAntwort(Json{{"success", false}, {"fehler", "daten_fehlen"}});
        m_aufgabe["versandart"] = json::s(art);
        return weiter("po13_abgegeben");
    }
    if (schritt == QLatin1String("po13_abgegeben"))
        return fertig();
    return jsonAntwort(Json{{"success", false}, {"fehler", "schritt_veraltet"}});
}

} // namespace norvana::standin
