#include "DatenPruefungEndpunkte.h"
#include "StandinServer.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <array>

namespace norvana::standin {

namespace {

constexpr std::array Schritte = {"name", "staatsangehoerigkeit", "anschrift", "familienstand", "email"};
constexpr int AnzahlSchritte = int(Schritte.size());

// The long list of the citizenship step: the frequent ones first.
Json staaten()
{
    struct Staat
    {
        const char* wert;
        const char* text;
        bool haeufig;
    };
    static constexpr std::array liste = {
        Staat{"DE", "Deutschland", true},   Staat{"TR", "Türkei", true},
        Staat{"UA", "Ukraine", true},       Staat{"SY", "Syrien", true},
        Staat{"PL", "Polen", true},         Staat{"AF", "Afghanistan", false},
        Staat{"AT", "Österreich", false},   Staat{"BA", "Bosnien und Herzegowina", false},
        Staat{"BG", "Bulgarien", false},    Staat{"CH", "Schweiz", false},
        Staat{"CZ", "Tschechien", false},   Staat{"DK", "Dänemark", false},
        Staat{"ES", "Spanien", false},      Staat{"FR", "Frankreich", false},
        Staat{"GR", "Griechenland", false}, Staat{"HR", "Kroatien", false},
        Staat{"IQ", "Irak", false},         Staat{"IR", "Iran", false},
        Staat{"IT", "Italien", false},      Staat{"KZ", "Kasachstan", false},
        Staat{"NL", "Niederlande", false},  Staat{"PT", "Portugal", false},
        Staat{"RO", "Rumänien", false},     Staat{"RS", "Serbien", false},
        Staat{"RU", "Russland", false},     Staat{"SE", "Schweden", false},
        Staat{"SK", "Slowakei", false},     Staat{"SI", "Slowenien", false},
        Staat{"VN", "Vietnam", false},      Staat{"XK", "Kosovo", false},
    };
    Json aus = Json::array();
    for (const Staat& s : liste)
        aus.push_back(Json{{"wert", s.wert}, {"text", s.text}, {"haeufig", s.haeufig}});
    return aus;
}

QString staatText(const QString& wert)
{
    for (const Json& s : staaten())
        if (json::q(s["wert"].get<std::string>()) == wert)
            return json::q(s["text"].get<std::string>());
    return wert;
}

const std::array<std::pair<const char*, const char*>, 4> Familienstaende = {
    std::pair{"ledig", "ledig"}, std::pair{"verheiratet", "verheiratet"}, std::pair{"geschieden", "geschieden"},
    std::pair{"verwitwet", "verwitwet"}};

QString familienText(const QString& wert)
{
    for (const auto& [w, t] : Familienstaende)
        if (wert == QLatin1String(w))
            return QString::fromUtf8(t);
    return wert;
}

QString adressZeile1(const Json& a)
{
    return json::q(a.value("strasse", "")) + QLatin1Char(' ') + json::q(a.value("hausnummer", ""));
}

QString adressZeile2(const Json& a)
{
    return json::q(a.value("plz", "")) + QLatin1Char(' ') + json::q(a.value("ort", ""));
}

QString wertText(const QString& schritt, const Json& wert)
{
    if (schritt == QLatin1String("staatsangehoerigkeit"))
        return staatText(json::q(wert.get<std::string>()));
    if (schritt == QLatin1String("familienstand"))
        return familienText(json::q(wert.get<std::string>()));
    if (schritt == QLatin1String("anschrift"))
        return adressZeile1(wert) + QStringLiteral(", ") + adressZeile2(wert);
    return json::q(wert.get<std::string>());
}

QString feldName(const QString& schritt)
{
    static const QMap<QString, QString> namen{
        {QStringLiteral("name"), QStringLiteral("Name")},
        {QStringLiteral("staatsangehoerigkeit"), QStringLiteral("Staatsangehörigkeit")},
        {QStringLiteral("anschrift"), QStringLiteral("Anschrift")},
        {QStringLiteral("familienstand"), QStringLiteral("Familienstand")},
        {QStringLiteral("email"), QStringLiteral("E-Mail-Adresse")}};
    return namen.value(schritt);
}

} // namespace

DatenPruefungEndpunkte::DatenPruefungEndpunkte(StandinServer& server) : m_server(server)
{
    m_server.bediene(QStringLiteral("POST"), QLatin1String(Pfad), [this](const Anfrage& a) { return bearbeiten(a); });
    // The second demo member finds a check waiting.
    if (m_server.daten().mitglieder().size() > 1)
        starten(m_server.daten().mitglieder().at(1).nummer);
}

void DatenPruefungEndpunkte::starten(const QString& mitglied)
{
    const StandinDaten::Mitglied* m = m_server.daten().mitglied(mitglied);
    if (!m)
        return;
    Lauf lauf;
    lauf.id = ++m_naechsteId;
    lauf.werte[QStringLiteral("name")] = json::s(m->name());
    lauf.werte[QStringLiteral("staatsangehoerigkeit")] = "DE";
    Json adresse = Json::object();
    for (const char* k : {"strasse", "hausnummer", "plz", "ort"})
        adresse[k] = m->anschrift.value(k, "");
    lauf.werte[QStringLiteral("anschrift")] = adresse;
    lauf.werte[QStringLiteral("familienstand")] = "ledig";
    lauf.werte[QStringLiteral("email")] = json::s(m->email);
    m_laeufe.insert(mitglied, std::move(lauf));
    m_server.melde(QStringLiteral("Data check %1 started for %2").arg(m_laeufe[mitglied].id).arg(mitglied));
}

Antwort DatenPruefungEndpunkte::bearbeiten(const Anfrage& anfrage)
{
    const StandinDaten::Sitzung* sitzung = m_server.angemeldet(anfrage);
    if (!sitzung)
        return fehlerAntwort(401, QStringLiteral("Nicht angemeldet."));
    const std::optional<Json> koerper = jsonKoerper(anfrage);
    const QString aktion = koerper ? json::text(*koerper, "action").value_or(QString()) : QString();
    if (aktion == QLatin1String("liste")) {
        if (json::text(*koerper, "art").value_or(QString()) != QLatin1String("staaten"))
            return jsonAntwort(Json{{"success", false}, {"meldung", "Unbekannte Liste."}}, 404);
        return jsonAntwort(Json{{"success", true}, {"optionen", staaten()}});
    }
    auto it = m_laeufe.find(sitzung->mitglied);
    if (aktion == QLatin1String("offen"))
        return jsonAntwort(Json{{"success", true}, {"anfrage", it == m_laeufe.end() ? Json() : anfrageJson(*it)}});
    if (aktion != QLatin1String("antworten") && aktion != QLatin1String("code_erneut")
        && aktion != QLatin1String("code_pruefen"))
        return jsonAntwort(Json{{"success", false}, {"meldung", "Unbekannte Aktion."}}, 400);
    if (it == m_laeufe.end() || json::ganzzahl(*koerper, "anfrage_id") != std::optional<qint64>(it->id))
        return jsonAntwort(Json{{"success", false},
                                {"anfrage", nullptr},
                                {"fehler", "weg"},
                                {"meldung", "Diese Prüfung gibt es nicht mehr."}},
                           404);
    if (json::text(*koerper, "schritt").value_or(QString()) != QLatin1String(Schritte[it->schritt]))
        return jsonAntwort(
            ergebnis(false, &*it, Json{{"fehler", "schritt"}, {"meldung", "Dieser Schritt ist nicht mehr aktuell."}}),
            409);
    const QString mitglied = sitzung->mitglied;
    Antwort antwort = aktion == QLatin1String("antworten")     ? antworten(*it, *koerper)
                      : aktion == QLatin1String("code_erneut") ? codeErneut(*it)
                                                               : codePruefen(*it, *koerper);
    // The summary was given: nothing is open any more.
    if (m_laeufe.value(mitglied).fertig) {
        m_server.melde(QStringLiteral("Data check %1 of %2 is complete").arg(m_laeufe[mitglied].id).arg(mitglied));
        m_laeufe.remove(mitglied);
    }
    return antwort;
}

Antwort DatenPruefungEndpunkte::antworten(Lauf& lauf, const Json& koerper)
{
    lauf.begonnen = true;
    const QString schritt = QLatin1String(Schritte[lauf.schritt]);
    const QString art = json::text(koerper, "antwort").value_or(QString());
    if (art == QLatin1String("ja")) {
        lauf.neueEmail.reset();
        weiter(lauf);
        return jsonAntwort(ergebnis(true, &lauf));
    }
    if (art != QLatin1String("neu"))
        return jsonAntwort(ergebnis(false, &lauf, Json{{"fehler", "antwort"}, {"meldung", "Unbekannte Antwort."}}),
                           400);
    const Json* wert = json::feld(koerper, "wert");
    const auto ungueltig = [&](const char* meldung) {
        return jsonAntwort(ergebnis(false, &lauf, Json{{"fehler", "ungueltig"}, {"meldung", meldung}}), 422);
    };
    Json neu;
    if (schritt == QLatin1String("anschrift")) {
        if (!wert || !wert->is_object())
            return ungueltig("Bitte geben Sie Ihre Anschrift ein.");
        neu = Json::object();
        for (const char* k : {"strasse", "hausnummer", "plz", "ort"}) {
            const QString t = json::text(*wert, k).value_or(QString()).trimmed();
            if (t.isEmpty())
                return ungueltig("Bitte füllen Sie alle Felder der Anschrift aus.");
            neu[k] = json::s(t);
        }
        static const QRegularExpression plz(QStringLiteral("^[0-9]{5}$"));
        if (!plz.match(json::q(neu["plz"].get<std::string>())).hasMatch())
            return ungueltig("Die Postleitzahl hat fünf Ziffern.");
    } else {
        const QString t = wert && wert->is_string() ? json::q(wert->get<std::string>()).trimmed() : QString();
        if (t.isEmpty())
            return ungueltig("Bitte geben Sie einen Wert ein.");
        if (schritt == QLatin1String("email")) {
            static const QRegularExpression mail(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
            if (!mail.match(t).hasMatch())
                return ungueltig("Das ist keine gültige E-Mail-Adresse.");
            // A new address counts only once its code came back.
            lauf.neueEmail = json::s(t);
            codeSenden(lauf);
            return jsonAntwort(ergebnis(true, &lauf));
        }
        if (schritt == QLatin1String("staatsangehoerigkeit") && staatText(t) == t)
            return ungueltig("Bitte wählen Sie einen Staat aus der Liste.");
        if (schritt == QLatin1String("familienstand") && familienText(t) == t)
            return ungueltig("Bitte wählen Sie eine der Angaben.");
        neu = json::s(t);
    }
    if (neu != lauf.werte.value(schritt))
        lauf.aenderungen.push_back(Json{{"feld", json::s(feldName(schritt))},
                                        {"alt", json::s(wertText(schritt, lauf.werte.value(schritt)))},
                                        {"neu", json::s(wertText(schritt, neu))}});
    lauf.werte[schritt] = neu;
    weiter(lauf);
    return jsonAntwort(ergebnis(true, &lauf));
}

Antwort DatenPruefungEndpunkte::codeErneut(Lauf& lauf)
{
    if (!lauf.neueEmail)
        return jsonAntwort(
            ergebnis(false, &lauf, Json{{"fehler", "kein_code"}, {"meldung", "Es ist kein Code offen."}}), 409);
    const qint64 rest = WartenSekunden - lauf.gesendet.secsTo(QDateTime::currentDateTime());
    if (rest > 0)
        return jsonAntwort(
            ergebnis(false, &lauf,
                     Json{{"fehler", "warten"},
                          {"meldung", "Bitte warten Sie einen Moment, bevor Sie einen neuen Code anfordern."},
                          {"warten_sekunden", rest}}),
            429);
    codeSenden(lauf);
    return jsonAntwort(ergebnis(true, &lauf));
}

Antwort DatenPruefungEndpunkte::codePruefen(Lauf& lauf, const Json& koerper)
{
    if (!lauf.neueEmail)
        return jsonAntwort(
            ergebnis(false, &lauf, Json{{"fehler", "kein_code"}, {"meldung", "Es ist kein Code offen."}}), 409);
    if (json::text(koerper, "code").value_or(QString()) != lauf.code)
        return jsonAntwort(ergebnis(false, &lauf, Json{{"fehler", "falsch"}, {"meldung", "Der Code stimmt nicht."}}),
                           422);
    const QString schritt = QStringLiteral("email");
    const Json neu = *lauf.neueEmail;
    if (neu != lauf.werte.value(schritt))
        lauf.aenderungen.push_back(
            Json{{"feld", json::s(feldName(schritt))}, {"alt", lauf.werte.value(schritt)}, {"neu", neu}});
    lauf.werte[schritt] = neu;
    lauf.neueEmail.reset();
    weiter(lauf);
    return jsonAntwort(ergebnis(true, &lauf));
}

void DatenPruefungEndpunkte::codeSenden(Lauf& lauf)
{
    lauf.code = QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
    lauf.gesendet = QDateTime::currentDateTime();
    m_server.melde(QStringLiteral("Data check %1: code %2 sent to the new e-mail address").arg(lauf.id).arg(lauf.code));
}

void DatenPruefungEndpunkte::weiter(Lauf& lauf)
{
    if (lauf.schritt + 1 < AnzahlSchritte)
        ++lauf.schritt;
    else
        lauf.fertig = true;
}

Json DatenPruefungEndpunkte::ergebnis(bool ok, const Lauf* lauf, const Json& extra) const
{
    Json j{{"success", ok}, {"anfrage", lauf ? anfrageJson(*lauf) : Json()}};
    for (const auto& [k, v] : extra.items())
        j[k] = v;
    return j;
}

Json DatenPruefungEndpunkte::anfrageJson(const Lauf& lauf) const
{
    Json texte{{"titel", "Datenprüfung"},
               {"bitte", "Der Verein bittet Sie, Ihre gespeicherten Angaben kurz zu prüfen."},
               {"ablauf", "Wir zeigen Ihnen nacheinander fünf Angaben. Bestätigen Sie, was stimmt, und ändern Sie, "
                          "was nicht mehr stimmt."},
               {"los", "Jetzt prüfen"},
               {"spaeter", "Später"},
               {"speichern", "Speichern"},
               {"zurueck", "Zurück"},
               {"fehler", "Das hat nicht geklappt. Bitte versuchen Sie es noch einmal."},
               {"suchen", "Suchen"},
               {"keine_treffer", "Nichts gefunden."},
               {"spaeter_info", "Wir erinnern Sie später noch einmal."}};
    Json a{{"id", lauf.id},
           {"status", lauf.fertig     ? "fertig"
                      : lauf.begonnen ? "begonnen"
                                      : "offen"},
           {"sprache", "de"},
           {"richtung", "ltr"},
           {"begonnen", lauf.begonnen},
           {"texte", texte}};
    if (lauf.fertig) {
        a["schritt"] = nullptr;
        a["fertig"] = Json{{"titel", "Vielen Dank!"},
                           {"text", lauf.aenderungen.empty() ? "Ihre Angaben sind auf dem neuesten Stand."
                                                             : "Ihre Angaben sind jetzt auf dem neuesten Stand."},
                           {"liste_titel", lauf.aenderungen.empty() ? Json() : Json("Geändert:")},
                           {"aenderungen", lauf.aenderungen},
                           {"link_zu", "Ihre Angaben finden Sie jederzeit in Ihrem Profil."},
                           {"schliessen", "Schließen"}};
    } else {
        a["schritt"] = schrittJson(lauf);
    }
    return a;
}

Json DatenPruefungEndpunkte::schrittJson(const Lauf& lauf) const
{
    const QString id = QLatin1String(Schritte[lauf.schritt]);
    const Json& wert = lauf.werte.value(id);
    Json s{{"id", json::s(id)},
           {"nr", lauf.schritt + 1},
           {"von", AnzahlSchritte},
           {"fortschritt", json::s(QStringLiteral("Schritt %1 von %2").arg(lauf.schritt + 1).arg(AnzahlSchritte))},
           {"modus", "frage"},
           {"ja", "Ja, das stimmt"},
           {"nein", "Nein, ändern"},
           {"zurueck_moeglich", true}};
    if (id == QLatin1String("name")) {
        s["frage"] = "Ist Ihr Name so richtig geschrieben?";
        s["unter"] = "So steht er auf Ihrem Mitgliedsausweis.";
        s["wert"] = wert;
        s["eingabe"] = Json{
            {"typ", "text"}, {"etikett", "Vor- und Nachname"}, {"wert", wert}, {"max", 80}, {"leer_erlaubt", false}};
    } else if (id == QLatin1String("staatsangehoerigkeit")) {
        s["frage"] = "Ist das Ihre Staatsangehörigkeit?";
        s["wert"] = json::s(wertText(id, wert));
        s["eingabe"] = Json{{"typ", "liste"},
                            {"etikett", "Staat suchen"},
                            {"wert", wert},
                            {"legende", "Staatsangehörigkeit"},
                            {"liste", "staaten"},
                            {"suchen", "Suchen"},
                            {"keine_treffer", "Kein Staat gefunden."},
                            {"hinweis", "Häufige Angaben stehen oben."}};
    } else if (id == QLatin1String("anschrift")) {
        s["frage"] = "Wohnen Sie noch hier?";
        s["wert_zeilen"] = Json::array({json::s(adressZeile1(wert)), json::s(adressZeile2(wert))});
        s["eingabe"] = Json{
            {"typ", "adresse"},
            {"etikett", "Neue Anschrift"},
            {"felder",
             Json::array({Json{{"name", "strasse"}, {"etikett", "Straße"}, {"wert", wert["strasse"]}, {"max", 80}},
                          Json{{"name", "hausnummer"}, {"etikett", "Nr."}, {"wert", wert["hausnummer"]}, {"max", 10}},
                          Json{{"name", "plz"}, {"etikett", "PLZ"}, {"wert", wert["plz"]}, {"max", 5}, {"typ", "plz"}},
                          Json{{"name", "ort"}, {"etikett", "Ort"}, {"wert", wert["ort"]}, {"max", 60}}})}};
    } else if (id == QLatin1String("familienstand")) {
        s["frage"] = "Stimmt Ihr Familienstand noch?";
        s["wert"] = json::s(wertText(id, wert));
        Json optionen = Json::array();
        for (const auto& [w, t] : Familienstaende)
            optionen.push_back(Json{{"wert", w}, {"text", t}});
        s["eingabe"] = Json{{"typ", "wahl"},
                            {"legende", "Familienstand"},
                            {"wert", wert},
                            {"optionen", optionen},
                            {"hinweis", "Das brauchen wir für den ermäßigten Beitrag."}};
    } else {
        s["frage"] = "Erreichen wir Sie unter dieser E-Mail-Adresse?";
        s["wert"] = wert;
        s["eingabe"] = Json{{"typ", "email"},
                            {"etikett", "E-Mail-Adresse"},
                            {"wert", wert},
                            {"max", 120},
                            {"muster", "name@beispiel.de"}};
        if (lauf.neueEmail) {
            const QString ziel = json::q(lauf.neueEmail->get<std::string>());
            const qint64 rest =
                std::max<qint64>(0, WartenSekunden - lauf.gesendet.secsTo(QDateTime::currentDateTime()));
            s["code"] = Json{{"kanal", "email"},
                             {"ziel", json::s(ziel)},
                             {"text", json::s(QStringLiteral("Wir haben einen Code an %1 geschickt. Bitte geben Sie "
                                                             "ihn hier ein.")
                                                  .arg(ziel))},
                             {"etikett", "Code aus der E-Mail"},
                             {"knopf", "Bestätigen"},
                             {"erneut", "Neuen Code senden"},
                             {"andere", "Andere Adresse eingeben"},
                             {"warten_sekunden", rest},
                             {"eingabe", true},
                             {"versuche_uebrig", 3}};
        }
    }
    return s;
}

} // namespace norvana::standin
