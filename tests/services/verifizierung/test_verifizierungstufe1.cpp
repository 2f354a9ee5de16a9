#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/verifizierung/VerifizierungTabSteuerung.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kListeVerifizierungstufe1 = QStringLiteral("/api/member/verifizierung_list.php");
const QString kSpeichern = QStringLiteral("/api/member/update_personal_data.php");

// A complete record of a German member, as the server keeps it.
Json vollstaendig()
{
    return Json{{"vorname", "Erika"},
                {"nachname", "Muster"},
                {"strasse", "Hauptstraße"},
                {"hausnummer", "5a"},
                {"plz", "10115"},
                {"ort", "Berlin"},
                {"telefon_mobil", " 0170 1234567 "},
                {"geburtsdatum", "1985-02-14"},
                {"staatsangehoerigkeit", "deutsch"},
                {"muttersprache", "Deutsch"}};
}

} // namespace

// Stage 1's save in the tab's state: the three checks, the residence value and the body.
class TestVerifizierungStufe1 : public QObject
{
    Q_OBJECT
    std::unique_ptr<ApiTestUmgebung> m_u;
    std::unique_ptr<VerifizierungTabSteuerung> m_z;

    // The state loaded from the stored record; "key=value" pairs separated by "|" then change
    // it as the form would: texts by key, "@geburtsdatum", "@geschlecht", "@familienstand" and
    // "@aufenthalt" (a pick) set the choices, an empty value clears them.
    bool laden(const Json& person, const QString& aenderungen)
    {
        const Json antwort{{"success", true}, {"data", {{"stufen", Json::array()}, {"personal_data", person}}}};
        m_u->server().antworte("GET", kListeVerifizierungstufe1, TestServer::Antwort::json(jsonText(antwort)));
        abwarten(m_z->_loadVerifizierung());
        if (m_z->laedt() || m_z->fehler())
            return false;
        for (const QString& paar : aenderungen.split(u'|', Qt::SkipEmptyParts)) {
            const QString key = paar.section(u'=', 0, 0);
            const QString wert = paar.section(u'=', 1);
            const std::optional<QString> wahl = wert.isEmpty() ? std::nullopt : std::optional<QString>(wert);
            if (key == QLatin1String("@geburtsdatum"))
                m_z->geburtsdatum = wahl ? std::optional<QDate>(QDate::fromString(wert, Qt::ISODate)) : std::nullopt;
            else if (key == QLatin1String("@geschlecht"))
                m_z->geschlecht = wahl;
            else if (key == QLatin1String("@familienstand"))
                m_z->familienstand = wahl;
            else if (key == QLatin1String("@aufenthalt")) {
                m_z->aufenthaltBeruehrt = true;
                m_z->aufenthalt = wahl;
            } else
                m_z->setText(key, wert);
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->server().antworte("POST", QStringLiteral("/api/member/kontakt_bestaetigen.php"),
                               TestServer::Antwort::json(R"({"success":false})"));
        m_z = std::make_unique<VerifizierungTabSteuerung>(&m_u->api(), nullptr);
    }
    void cleanup()
    {
        QVERIFY(m_u->ruheAbwarten());
        m_z.reset();
        m_u.reset();
    }

    void koerper_data()
    {
        QTest::addColumn<Json>("person");
        QTest::addColumn<QString>("aenderungen");
        QTest::addColumn<QByteArray>("koerper");
        QTest::newRow("only what is required") << vollstaendig() << QString()
                                               << QByteArray(R"({"vorname":"Erika","nachname":"Muster",)"
                                                             R"("strasse":"Hauptstraße","hausnummer":"5a",)"
                                                             R"("plz":"10115","ort":"Berlin","vorname2":"",)"
                                                             R"("vorname3":"","land":"",)"
                                                             R"("telefon_mobil":"0170 1234567","telefon_fix":"",)"
                                                             R"("geburtsdatum":"1985-02-14",)"
                                                             R"("staatsangehoerigkeit":"deutsch",)"
                                                             R"("aufenthaltsstatus":"deutsch",)"
                                                             R"("muttersprache":"Deutsch"})");
        Json alles = vollstaendig();
        alles.update(Json{{"vorname2", " Maria "},
                          {"vorname3", "Luise"},
                          {"land", "Deutschland"},
                          {"telefon_fix", "+49 30 123 4567"},
                          {"geburtsname", "Schmidt"},
                          {"email", " erika@example.org "},
                          {"geburtsort", "Hamburg"},
                          {"geschlecht", "weiblich"},
                          {"familienstand", "verheiratet"},
                          {"staatsangehoerigkeit", "türkisch"},
                          {"aufenthaltsstatus", "niederlassungserlaubnis"}});
        QTest::newRow("every key, in order") << alles << QString()
                                             << QByteArray(R"({"vorname":"Erika","nachname":"Muster",)"
                                                           R"("strasse":"Hauptstraße","hausnummer":"5a",)"
                                                           R"("plz":"10115","ort":"Berlin","vorname2":"Maria",)"
                                                           R"("vorname3":"Luise","land":"Deutschland",)"
                                                           R"("telefon_mobil":"0170 1234567",)"
                                                           R"("telefon_fix":"+49301234567",)"
                                                           R"("geburtsname":"Schmidt","email":"erika@example.org",)"
                                                           R"("geburtsdatum":"1985-02-14","geburtsort":"Hamburg",)"
                                                           R"("geschlecht":"W","familienstand":"verheiratet",)"
                                                           R"("staatsangehoerigkeit":"türkisch",)"
                                                           R"("aufenthaltsstatus":"niederlassungserlaubnis",)"
                                                           R"("muttersprache":"Deutsch"})");
        const QByteArray anfang = R"({"vorname":"Erika","nachname":"Muster","strasse":"Hauptstraße",)"
                                  R"("hausnummer":"5a","plz":"10115","ort":"Berlin","vorname2":"","vorname3":"",)"
                                  R"("land":"","telefon_mobil":"0170 1234567","telefon_fix":"",)"
                                  R"("geburtsdatum":"1985-02-14",)";
        Json frei = vollstaendig();
        frei["familienstand"] = "in Partnerschaft";
        QTest::newRow("free-text marital status is not sent")
            << frei << QString()
            << anfang + R"("staatsangehoerigkeit":"deutsch","aufenthaltsstatus":"deutsch","muttersprache":"Deutsch"})";
        QTest::newRow("a chosen marital status replaces it")
            << frei << QStringLiteral("@familienstand=geschieden")
            << anfang
                   + R"("familienstand":"geschieden","staatsangehoerigkeit":"deutsch",)"
                     R"("aufenthaltsstatus":"deutsch","muttersprache":"Deutsch"})";
        Json sonstige = vollstaendig();
        sonstige.update(Json{{"staatsangehoerigkeit", "syrisch"}, {"aufenthaltsstatus", " Fiktionsbescheinigung "}});
        const QByteArray syrisch = R"("staatsangehoerigkeit":"syrisch","aufenthaltsstatus":)";
        QTest::newRow("a stored residence text goes back unchanged")
            << sonstige << QString() << anfang + syrisch + R"("Fiktionsbescheinigung","muttersprache":"Deutsch"})";
        QTest::newRow("until the member picks one") << sonstige << QStringLiteral("@aufenthalt=duldung")
                                                    << anfang + syrisch + R"("duldung","muttersprache":"Deutsch"})";
        QTest::newRow("or changes the citizenship")
            << sonstige << QStringLiteral("staatsangehoerigkeit=afghanisch")
            << anfang
                   + R"("staatsangehoerigkeit":"afghanisch","aufenthaltsstatus":"sonstige","muttersprache":"Deutsch"})";
        QTest::newRow("German with both citizenships")
            << vollstaendig() << QStringLiteral("@aufenthalt=doppelt_de")
            << anfang
                   + R"("staatsangehoerigkeit":"deutsch","aufenthaltsstatus":"doppelt_de","muttersprache":"Deutsch"})";
        QTest::newRow("an EU citizen")
            << vollstaendig() << QStringLiteral("staatsangehoerigkeit=französisch")
            << anfang
                   + R"("staatsangehoerigkeit":"französisch","aufenthaltsstatus":"eu_eea_freizuegigkeit",)"
                     R"("muttersprache":"Deutsch"})";
        QTest::newRow("landline in international form with 00")
            << vollstaendig() << QStringLiteral("telefon_fix= 0049 221 987654 ")
            << QByteArray(R"({"vorname":"Erika","nachname":"Muster","strasse":"Hauptstraße",)"
                          R"("hausnummer":"5a","plz":"10115","ort":"Berlin","vorname2":"","vorname3":"",)"
                          R"("land":"","telefon_mobil":"0170 1234567","telefon_fix":"+49221987654",)"
                          R"("geburtsdatum":"1985-02-14","staatsangehoerigkeit":"deutsch",)"
                          R"("aufenthaltsstatus":"deutsch","muttersprache":"Deutsch"})");
    }
    void koerper()
    {
        QFETCH(Json, person);
        QFETCH(QString, aenderungen);
        QFETCH(QByteArray, koerper);
        m_u->server().antworte("POST", kSpeichern, TestServer::Antwort::json(R"({"success":true})"));
        QVERIFY(laden(person, aenderungen));
        const std::optional<VerifMeldung> m = abwarten(m_z->_saveStufe1());
        QVERIFY(m);
        QCOMPARE(m->text, QStringLiteral("Persönliche Daten gespeichert"));
        QVERIFY(!m->fehler);
        const QList<TestServer::Anfrage> gesendet = m_u->server().anfragenAn(kSpeichern);
        QCOMPARE(gesendet.size(), 1);
        QCOMPARE(QString::fromUtf8(gesendet[0].body), QString::fromUtf8(koerper));
        QCOMPARE(gesendet[0].header("Authorization"), QByteArray("Bearer zugang-1"));
        // The saved record comes back: the stage reloads.
        QVERIFY(QTest::qWaitFor(
            [&] { return m_u->server().anfragenAn(kListeVerifizierungstufe1).size() == 2 && !m_z->laedt(); },
            echteGrenzeMs));
    }

    void pruefungen_data()
    {
        QTest::addColumn<Json>("person");
        QTest::addColumn<QString>("aenderungen");
        QTest::addColumn<QString>("meldung");
        const QString pflicht = QStringLiteral("Bitte füllen Sie alle Pflichtfelder aus.");
        QTest::newRow("first name empty") << vollstaendig() << QStringLiteral("vorname=") << pflicht;
        QTest::newRow("mother tongue only blanks") << vollstaendig() << QStringLiteral("muttersprache=   ") << pflicht;
        QTest::newRow("mobile number empty") << vollstaendig() << QStringLiteral("telefon_mobil= ") << pflicht;
        QTest::newRow("no birth date") << vollstaendig() << QStringLiteral("@geburtsdatum=") << pflicht;
        QTest::newRow("no citizenship") << vollstaendig() << QStringLiteral("staatsangehoerigkeit=") << pflicht;
        QTest::newRow("required before residence")
            << vollstaendig() << QStringLiteral("staatsangehoerigkeit=ukrainisch|ort=") << pflicht;
        QTest::newRow("third country without residence")
            << vollstaendig() << QStringLiteral("staatsangehoerigkeit=ukrainisch")
            << QStringLiteral("Bitte einen Aufenthaltstitel auswählen.");
        QTest::newRow("residence before landline")
            << vollstaendig() << QStringLiteral("staatsangehoerigkeit=ukrainisch|telefon_fix=030 1234567")
            << QStringLiteral("Bitte einen Aufenthaltstitel auswählen.");
        QTest::newRow("landline in national form")
            << vollstaendig() << QStringLiteral("telefon_fix=030 1234567")
            << QStringLiteral(
                   "Bitte mit Ländervorwahl — bei einer deutschen Nummer also +49301234567 statt 0301234567.");
        QTest::newRow("landline without digits")
            << vollstaendig() << QStringLiteral("telefon_fix=privat") << QStringLiteral("Ungültige Telefonnummer");
    }
    void pruefungen()
    {
        QFETCH(Json, person);
        QFETCH(QString, aenderungen);
        QFETCH(QString, meldung);
        QVERIFY(laden(person, aenderungen));
        int meldungen = 0;
        connect(m_z.get(), &VerifizierungTabSteuerung::geaendert, this, [&] { ++meldungen; });
        const std::optional<VerifMeldung> m = abwarten(m_z->_saveStufe1());
        QVERIFY(m);
        QCOMPARE(m->text, meldung);
        QVERIFY(m->fehler);
        // Nothing sent, the saving flag untouched, every entry kept.
        QVERIFY(m_u->server().anfragenAn(kSpeichern).isEmpty());
        QCOMPARE(meldungen, 0);
        QVERIFY(!m_z->speichert);
        QCOMPARE(m_z->text(QStringLiteral("nachname")), QStringLiteral("Muster"));
    }

    void antworten_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("neuGeladen");
        QTest::newRow("refused with a message")
            << TestServer::Antwort::json(R"({"success":false,"message":"PLZ unbekannt"})") << "PLZ unbekannt" << false;
        QTest::newRow("refused without one") << TestServer::Antwort::json(R"({"success":false})") << "Fehler" << false;
        QTest::newRow("success as a text is none")
            << TestServer::Antwort::json(R"({"success":"true"})") << "Fehler" << false;
        QTest::newRow("server error") << TestServer::Antwort::mitTyp(500, "text/html", "<html>")
                                      << "Serverfehler. Bitte versuchen Sie es später erneut." << false;
    }
    void antworten()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(QString, meldung);
        QFETCH(bool, neuGeladen);
        m_u->server().antworte("POST", kSpeichern, antwort);
        QVERIFY(laden(vollstaendig(), QStringLiteral("ort=Potsdam")));
        const std::optional<VerifMeldung> m = abwarten(m_z->_saveStufe1());
        QVERIFY(m);
        QCOMPARE(m->text, meldung);
        QVERIFY(m->fehler);
        QVERIFY(!m_z->speichert);
        QVERIFY(m_u->ruheAbwarten());
        QCOMPARE(m_u->server().anfragenAn(kListeVerifizierungstufe1).size() == 2, neuGeladen);
        // The unsaved entry stays.
        QCOMPARE(m_z->text(QStringLiteral("ort")), QStringLiteral("Potsdam"));
    }

    // A reload (as after a confirmed contact code) refills only what the member has not changed;
    // after a save, what was saved counts as unchanged again.
    void neuLadenBehaeltEingaben()
    {
        QVERIFY(laden(vollstaendig(), QStringLiteral("strasse= Lindenweg |hausnummer=12|vorname2=Maria")));
        Json spaeter = vollstaendig();
        spaeter["email"] = "erika@example.org";
        spaeter["ort"] = "Hamburg";
        spaeter["strasse"] = "Hauptstraße";
        for (int i = 0; i < 2; ++i) {
            QVERIFY(laden(spaeter, QString()));
            QCOMPARE(m_z->text(QStringLiteral("strasse")), QStringLiteral(" Lindenweg "));
            QCOMPARE(m_z->text(QStringLiteral("hausnummer")), QStringLiteral("12"));
            QCOMPARE(m_z->text(QStringLiteral("vorname2")), QStringLiteral("Maria"));
            QCOMPARE(m_z->text(QStringLiteral("email")), QStringLiteral("erika@example.org"));
            QCOMPARE(m_z->text(QStringLiteral("ort")), QStringLiteral("Hamburg"));
            QCOMPARE(m_z->text(QStringLiteral("nachname")), QStringLiteral("Muster"));
        }

        m_u->server().antworte("POST", kSpeichern, TestServer::Antwort::json(R"({"success":true})"));
        Json gespeichert = spaeter;
        gespeichert["strasse"] = "Lindenweg";
        gespeichert["hausnummer"] = "12";
        gespeichert["telefon_mobil"] = "+491701234567";
        const Json antwort{{"success", true}, {"data", {{"stufen", Json::array()}, {"personal_data", gespeichert}}}};
        m_u->server().antworte("GET", kListeVerifizierungstufe1, TestServer::Antwort::json(jsonText(antwort)));
        const std::optional<VerifMeldung> m = abwarten(m_z->_saveStufe1());
        QVERIFY(m && !m->fehler);
        QVERIFY(QTest::qWaitFor([&] { return m_z->ladungen() == 4 && !m_z->laedt(); }, echteGrenzeMs));
        QCOMPARE(m_z->text(QStringLiteral("strasse")), QStringLiteral("Lindenweg"));
        QCOMPARE(m_z->text(QStringLiteral("telefon_mobil")), QStringLiteral("+491701234567"));
        // The server did not keep the second first name: saved, so its stored value shows.
        QCOMPARE(m_z->text(QStringLiteral("vorname2")), QString());
    }

    void wohnsitzWert_data()
    {
        QTest::addColumn<QString>("staat");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("aenderungen");
        QTest::addColumn<QString>("wert");
        QTest::newRow("German, nothing stored") << "deutsch"
                                                << ""
                                                << ""
                                                << "deutsch";
        QTest::newRow("German, eu key stored and untouched") << "deutsch"
                                                             << "eu_eea_freizuegigkeit"
                                                             << ""
                                                             << "eu_eea_freizuegigkeit";
        QTest::newRow("German after a citizenship change") << "türkisch"
                                                           << "duldung"
                                                           << "staatsangehoerigkeit=deutsch"
                                                           << "deutsch";
        QTest::newRow("third country keeps its pick over a change") << "syrisch"
                                                                    << "duldung"
                                                                    << "staatsangehoerigkeit=afghanisch"
                                                                    << "duldung";
        QTest::newRow("third country, nothing stored") << "syrisch"
                                                       << ""
                                                       << ""
                                                       << "-";
        QTest::newRow("no citizenship, nothing stored") << ""
                                                        << ""
                                                        << ""
                                                        << "-";
        QTest::newRow("EU citizen touched") << "italienisch"
                                            << "duldung"
                                            << "@aufenthalt=duldung"
                                            << "eu_eea_freizuegigkeit";
    }
    void wohnsitzWert()
    {
        QFETCH(QString, staat);
        QFETCH(QString, gespeichert);
        QFETCH(QString, aenderungen);
        QFETCH(QString, wert);
        Json person = vollstaendig();
        person["staatsangehoerigkeit"] = json::s(staat);
        person["aufenthaltsstatus"] = json::s(gespeichert);
        QVERIFY(laden(person, aenderungen));
        QCOMPARE(m_z->_aufenthaltZumSenden().value_or(QStringLiteral("-")), wert);
    }

    // Confirming a contact code reloads the record: an entry not yet saved stays, one of
    // each kind of field; what the member left alone follows the reloaded record.
    void eingabeUebersteht_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("wert");
        QTest::newRow("text") << "vorname=Erich"
                              << "vorname"
                              << "Erich";
        QTest::newRow("birth date") << "@geburtsdatum=1990-05-01"
                                    << "@geburtsdatum"
                                    << "1990-05-01";
        QTest::newRow("gender") << "@geschlecht=D"
                                << "@geschlecht"
                                << "D";
        QTest::newRow("marital status") << "@familienstand=geschieden"
                                        << "@familienstand"
                                        << "geschieden";
        QTest::newRow("residence status") << "@aufenthalt=duldung"
                                          << "@aufenthalt"
                                          << "duldung";
        QTest::newRow("residence by a citizenship") << "staatsangehoerigkeit=italienisch"
                                                    << "@aufenthalt"
                                                    << "eu_eea_freizuegigkeit";
    }
    void eingabeUebersteht()
    {
        QFETCH(QString, aenderung);
        QFETCH(QString, feld);
        QFETCH(QString, wert);
        Json person = vollstaendig();
        person.update(Json{{"geschlecht", "weiblich"},
                           {"familienstand", "verheiratet"},
                           {"staatsangehoerigkeit", "türkisch"},
                           {"aufenthaltsstatus", "niederlassungserlaubnis"}});
        QVERIFY(laden(person, aenderung));
        const auto lesen = [this](const QString& f) -> QString {
            if (f == QLatin1String("@geburtsdatum"))
                return m_z->geburtsdatum ? m_z->geburtsdatum->toString(Qt::ISODate) : QStringLiteral("-");
            if (f == QLatin1String("@geschlecht"))
                return m_z->geschlecht.value_or(QStringLiteral("-"));
            if (f == QLatin1String("@familienstand"))
                return m_z->familienstand.value_or(QStringLiteral("-"));
            if (f == QLatin1String("@aufenthalt"))
                return m_z->aufenthalt.value_or(QStringLiteral("-"));
            return m_z->text(f);
        };
        QCOMPARE(lesen(feld), wert);
        // The record meanwhile has another street; the member's entry stays.
        person["strasse"] = "Nebenweg";
        QVERIFY(laden(person, QString()));
        QCOMPARE(lesen(feld), wert);
        QCOMPARE(m_z->text(QStringLiteral("strasse")), QStringLiteral("Nebenweg"));
    }

    // Untouched choices take what the reloaded record holds.
    void unberuehrtFolgtDemDatensatz()
    {
        Json person = vollstaendig();
        person.update(Json{{"geschlecht", "weiblich"},
                           {"familienstand", "verheiratet"},
                           {"staatsangehoerigkeit", "türkisch"},
                           {"aufenthaltsstatus", "niederlassungserlaubnis"}});
        QVERIFY(laden(person, QString()));
        person.update(Json{{"geburtsdatum", "1986-03-15"},
                           {"geschlecht", "maennlich"},
                           {"familienstand", "ledig"},
                           {"aufenthaltsstatus", "duldung"}});
        QVERIFY(laden(person, QString()));
        QCOMPARE(m_z->geburtsdatum, std::optional<QDate>(QDate(1986, 3, 15)));
        QCOMPARE(m_z->geschlecht, std::optional<QString>(QStringLiteral("M")));
        QCOMPARE(m_z->familienstand, std::optional<QString>(QStringLiteral("ledig")));
        QCOMPARE(m_z->aufenthalt, std::optional<QString>(QStringLiteral("duldung")));
        QVERIFY(!m_z->aufenthaltBeruehrt);
    }
};

QTEST_GUILESS_MAIN(TestVerifizierungStufe1)
#include "test_verifizierungstufe1.moc"
