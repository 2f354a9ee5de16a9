#include "MitgliedEndpunkte.h"
#include "StandinServer.h"
#include "utils/Uhr.h"
#include "utils/VereinsKonstanten.h"

namespace norvana::standin {

MitgliedEndpunkte::MitgliedEndpunkte(StandinServer& server) : m_server(server)
{
    m_server.bediene(QStringLiteral("GET"), QStringLiteral("/api/member/verifizierung_list.php"),
                     [this](const Anfrage& a) { return verifizierung(a); });
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/member/beitrag.php"),
                     [this](const Anfrage& a) { return beitrag(a); });
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/member/update_personal_data.php"),
                     [this](const Anfrage& a) { return persoenlicheDaten(a); });
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/member/update_finanzielle_situation.php"),
                     [this](const Anfrage& a) { return finanzielleSituation(a); });
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/member/update_zahlungsdaten.php"),
                     [this](const Anfrage& a) { return zahlungsdaten(a); });
    m_server.bediene(QStringLiteral("POST"), QStringLiteral("/api/member/update_mitgliedschaftsbeginn.php"),
                     [this](const Anfrage& a) { return mitgliedschaftsbeginn(a); });
}

Antwort MitgliedEndpunkte::verifizierung(const Anfrage& anfrage)
{
    const StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    const StandinDaten::Mitglied* m = sitzung ? m_server.daten().mitglied(sitzung->mitglied) : nullptr;
    if (!m)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    // A member who has been through every stage, one whose third stage waits for staff, or one who
    // has not started; what the member saved since counts over that.
    const bool wartet = m->profil == QLatin1String("verification");
    const bool neu = m->profil == QLatin1String("unverified");
    Json stufen = Json::array();
    for (int stufe = 1; stufe <= 8; ++stufe) {
        QString status = neu || (wartet && stufe > 3) ? QStringLiteral("offen")
                         : wartet && stufe == 3       ? QStringLiteral("ausgefuellt")
                                                      : QStringLiteral("geprueft");
        status = m->stufen.value(stufe, status);
        stufen.push_back(Json{{"stufe", stufe}, {"status", json::s(status)}, {"notiz", nullptr}});
    }
    Json persoenlich = m->anschrift;
    persoenlich["vorname"] = json::s(m->vorname);
    persoenlich["nachname"] = json::s(m->nachname);
    persoenlich["email"] = json::s(m->email);
    // The documents accepted on the registration day.
    const Json akzeptanzen{{"datenschutz", "2025-08-01 09:05:00"},
                           {"satzung", "2025-08-01 09:06:12"},
                           {"widerrufsbelehrung", "2025-08-01T09:06:40Z"}};
    const Json daten{{"stufen", stufen}, {"personal_data", persoenlich}, {"document_acceptances", akzeptanzen}};
    return jsonAntwort(Json{{"success", true}, {"data", daten}});
}

Antwort MitgliedEndpunkte::persoenlicheDaten(const Anfrage& anfrage)
{
    const StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    StandinDaten::Mitglied* m = sitzung ? m_server.daten().mitglied(sitzung->mitglied) : nullptr;
    if (!m)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    if (!koerper)
        return fehlerAntwort(400, QStringLiteral("Ungültige Anfrage."));
    const auto text = [&koerper](const char* feld) { return json::text(*koerper, feld).value_or(QString()).trimmed(); };
    // The second stage sends its membership type to the same address.
    if (!koerper->contains("vorname") && koerper->contains("mitgliedsart")) {
        if (text("mitgliedsart") != QLatin1String("ordentlich")
            && text("mitgliedsart") != QLatin1String("foerdermitglied"))
            return fehlerAntwort(400, QStringLiteral("Ungültige Mitgliedsart."));
        m->anschrift["mitgliedsart"] = json::s(text("mitgliedsart"));
        m->stufen.insert(2, QStringLiteral("ausgefuellt"));
        m_server.melde(
            QStringLiteral("%1 saved the membership type (verification stage 2 waits for staff)").arg(m->nummer));
        return jsonAntwort(Json{{"success", true}, {"message", "Mitgliedsart gespeichert."}});
    }
    for (const char* pflicht : {"vorname", "nachname", "strasse", "hausnummer", "plz", "ort", "telefon_mobil",
                                "geburtsdatum", "staatsangehoerigkeit", "muttersprache"})
        if (text(pflicht).isEmpty())
            return jsonAntwort(Json{{"success", false}, {"message", "Bitte alle Pflichtfelder ausfüllen."}});
    m->vorname = text("vorname");
    m->nachname = text("nachname");
    // A key the form left out is no longer stored (an emptied e-mail, an unchosen marital status).
    for (const char* feld : {"vorname2", "vorname3", "strasse", "hausnummer", "plz", "ort", "land", "telefon_mobil",
                             "telefon_fix", "geburtsname", "geburtsdatum", "geburtsort", "geschlecht", "familienstand",
                             "staatsangehoerigkeit", "aufenthaltsstatus", "muttersprache"}) {
        if (koerper->contains(feld))
            m->anschrift[feld] = json::s(text(feld));
        else if (QLatin1String(feld) != QLatin1String("familienstand")
                 && QLatin1String(feld) != QLatin1String("aufenthaltsstatus")
                 && QLatin1String(feld) != QLatin1String("geschlecht"))
            m->anschrift[feld] = "";
    }
    if (koerper->contains("email"))
        m->email = text("email");
    // Staff check the stage next.
    m->stufen.insert(1, QStringLiteral("ausgefuellt"));
    m_server.melde(QStringLiteral("%1 saved the personal data (verification stage 1 waits for staff)").arg(m->nummer));
    return jsonAntwort(Json{{"success", true}, {"message", "Persönliche Daten gespeichert."}});
}

StandinDaten::Mitglied* MitgliedEndpunkte::mitgliedVon(const Anfrage& anfrage)
{
    const StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    return sitzung ? m_server.daten().mitglied(sitzung->mitglied) : nullptr;
}

Antwort MitgliedEndpunkte::stufeGespeichert(StandinDaten::Mitglied& m, int stufe, const QString& was)
{
    // Staff check the stage next.
    m.stufen.insert(stufe, QStringLiteral("ausgefuellt"));
    m_server.melde(QStringLiteral("%1 saved %2 (verification stage %3 waits for staff)").arg(m.nummer, was).arg(stufe));
    return jsonAntwort(Json{{"success", true}, {"message", "Gespeichert."}});
}

Antwort MitgliedEndpunkte::finanzielleSituation(const Anfrage& anfrage)
{
    StandinDaten::Mitglied* m = mitgliedVon(anfrage);
    if (!m)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const QString situation = koerper ? json::text(*koerper, "finanzielle_situation").value_or(QString()) : QString();
    static const QStringList erlaubt{QStringLiteral("buergergeld"), QStringLiteral("sozialamt"),
                                     QStringLiteral("alg1"),        QStringLiteral("krankengeld"),
                                     QStringLiteral("rente"),       QStringLiteral("behinderung"),
                                     QStringLiteral("nein")};
    if (!erlaubt.contains(situation))
        return fehlerAntwort(400, QStringLiteral("Ungültige finanzielle Situation."));
    m->anschrift["finanzielle_situation"] = json::s(situation);
    return stufeGespeichert(*m, 3, QStringLiteral("the financial situation \"%1\"").arg(situation));
}

Antwort MitgliedEndpunkte::zahlungsdaten(const Anfrage& anfrage)
{
    StandinDaten::Mitglied* m = mitgliedVon(anfrage);
    if (!m)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const QString methode = koerper ? json::text(*koerper, "zahlungsmethode").value_or(QString()) : QString();
    if (methode != QLatin1String("ueberweisung") && methode != QLatin1String("dauerauftrag"))
        return fehlerAntwort(400, QStringLiteral("Ungültige Zahlungsmethode."));
    const std::optional<qint64> tag = json::ganzzahl(*koerper, "zahlungstag");
    if (koerper->contains("zahlungstag") && (!tag || *tag < 1 || *tag > 28))
        return fehlerAntwort(400, QStringLiteral("Ungültiger Zahlungstag."));
    m->anschrift["zahlungsmethode"] = json::s(methode);
    if (tag) {
        m->anschrift["zahlungstag"] = *tag;
        // The fee's payment day is the same one.
        m_zahlungstag.insert(m->nummer, int(*tag));
    }
    return stufeGespeichert(*m, 4,
                            tag ? QStringLiteral("the payment \"%1\" on day %2").arg(methode).arg(*tag)
                                : QStringLiteral("the payment \"%1\"").arg(methode));
}

Antwort MitgliedEndpunkte::mitgliedschaftsbeginn(const Anfrage& anfrage)
{
    StandinDaten::Mitglied* m = mitgliedVon(anfrage);
    if (!m)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const QString option =
        koerper ? json::text(*koerper, "mitgliedschaftsbeginn_option").value_or(QString()) : QString();
    if (option != QLatin1String("ab_verifizierung") && option != QLatin1String("gruendungsdatum")
        && option != QLatin1String("anderes_datum"))
        return fehlerAntwort(400, QStringLiteral("Ungültige Option."));
    const QString datumText = json::text(*koerper, "mitgliedschaftsbeginn_datum").value_or(QString());
    const QDate datum = QDate::fromString(datumText, Qt::ISODate);
    // A start in the past goes back at most to the founding day.
    if (option != QLatin1String("ab_verifizierung")
        && (!datum.isValid() || datum < verein::gruendungsdatum() || datum > Uhr::jetzt().date()))
        return fehlerAntwort(400, QStringLiteral("Bitte ein Datum zwischen dem 01.08.2025 und heute angeben."));
    m->anschrift["mitgliedschaftsbeginn_option"] = json::s(option);
    if (option == QLatin1String("ab_verifizierung"))
        m->anschrift.erase("mitgliedschaftsbeginn_datum");
    else
        m->anschrift["mitgliedschaftsbeginn_datum"] = json::s(datumText);
    return stufeGespeichert(*m, 5,
                            QStringLiteral("the membership start \"%1\"%2")
                                .arg(option, datumText.isEmpty() ? QString() : QStringLiteral(" ") + datumText));
}

Json MitgliedEndpunkte::beitragKonto(const QString& mitglied)
{
    // A test account number of the German banks' example form.
    return Json{{"empfaenger", "NORVANA e.V."},
                {"iban", "DE02 1203 0000 0000 2020 51"},
                {"bic", "BYLADEM1001"},
                {"verwendungszweck", json::s(QStringLiteral("Beitrag ") + mitglied)}};
}

Json MitgliedEndpunkte::beitragStand(const QString& mitglied) const
{
    const StandinDaten::Mitglied* m = m_server.daten().mitglied(mitglied);
    if (m && m->profil == QLatin1String("fee")) {
        // Two months open, the current one among them.
        const QDate heute = QDate::currentDate();
        Json monate = Json::array({json::s(heute.addMonths(-1).toString(QStringLiteral("yyyy-MM"))),
                                   json::s(heute.toString(QStringLiteral("yyyy-MM")))});
        return Json{{"success", true},
                    {"verfuegbar", true},
                    {"offen_betrag", 24},
                    {"offen_monate", monate},
                    {"bezahlt_bis", json::s(heute.addMonths(-2).toString(QStringLiteral("yyyy-MM")))},
                    {"befreit_monate", 0},
                    {"monat_jetzt", "offen"},
                    {"zahlungstag", m_zahlungstag.value(mitglied, 1)},
                    {"zahlungstag_aenderbar", true},
                    {"beitrag_pro_monat", 12},
                    {"zahlung", beitragKonto(mitglied)},
                    {"erinnerungen", Json::array({Json{{"sendetag", json::s(heute.addDays(-20).toString(Qt::ISODate))},
                                                       {"stufe", 0},
                                                       {"wege", Json::array({"chat"})}},
                                                  Json{{"sendetag", json::s(heute.addDays(-6).toString(Qt::ISODate))},
                                                       {"stufe", 1},
                                                       {"wege", Json::array({"chat", "mail"})}}})}};
    }
    // Paid up to this month; the next fee falls due on the payment day of the next one.
    const QDate heute = QDate::currentDate();
    const int tag = m_zahlungstag.value(mitglied, 1);
    const QDate naechster(heute.addMonths(1).year(), heute.addMonths(1).month(), tag);
    // The notice of the last payment day that has come.
    const QDate diesmal(heute.year(), heute.month(), tag);
    const QDate hinweis = diesmal <= heute ? diesmal : diesmal.addMonths(-1);
    return Json{{"success", true},
                {"verfuegbar", true},
                {"offen_betrag", 0},
                {"offen_monate", Json::array()},
                {"bezahlt_bis", json::s(heute.toString(QStringLiteral("yyyy-MM")))},
                {"befreit_monate", 0},
                {"monat_jetzt", "bezahlt"},
                {"zahlungstag", tag},
                {"zahlungstag_aenderbar", true},
                {"naechster_zahlungstag", json::s(naechster.toString(Qt::ISODate))},
                {"beitrag_pro_monat", 12},
                {"zahlung", beitragKonto(mitglied)},
                {"erinnerungen", Json::array({Json{{"sendetag", json::s(hinweis.toString(Qt::ISODate))},
                                                   {"stufe", 0},
                                                   {"wege", Json::array({"chat"})}}})}};
}

Antwort MitgliedEndpunkte::beitrag(const Anfrage& anfrage)
{
    const StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const QString aktion = koerper ? json::text(*koerper, "action").value_or(QString()) : QString();
    if (aktion == QLatin1String("get"))
        return jsonAntwort(beitragStand(sitzung->mitglied));
    if (aktion == QLatin1String("zahlungstag")) {
        const std::optional<qint64> tag = json::ganzzahl(*koerper, "tag");
        if (!tag || *tag < 1 || *tag > 28)
            return fehlerAntwort(400, QStringLiteral("Ungültiger Zahlungstag."));
        m_zahlungstag.insert(sitzung->mitglied, int(*tag));
        Json stand = beitragStand(sitzung->mitglied);
        stand["ueber_chat"] = false;
        stand["message"] = "Zahlungstag gespeichert.";
        return jsonAntwort(stand);
    }
    return fehlerAntwort(400, QStringLiteral("Unbekannte Aktion."));
}

} // namespace norvana::standin
