#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "models/wizard/StaatsangehoerigkeitEintrag.h"
#include "services/api/ApiMitglied.h"

#include <QTest>

using namespace norvana;
using test::ApiAntwortArt;
using test::ApiAufruf;
using test::ApiTestUmgebung;
using test::TestServer;
using AApimitglied = ApiService;

namespace {

// The citizenship list as [[name, continent], ...].
QCoro::Task<Json> liste(QCoro::Task<QList<StaatsangehoerigkeitEintrag>> t)
{
    return test::alsJson(std::move(t), [](const QList<StaatsangehoerigkeitEintrag>& l) {
        Json j = Json::array();
        for (const StaatsangehoerigkeitEintrag& e : l)
            j.push_back(Json::array({json::s(e.bezeichnung), json::s(e.kontinent)}));
        return j;
    });
}

// A typed reply as {"ok": true} when it holds a record whose call succeeded.
template <typename T>
QCoro::Task<Json> ok(QCoro::Task<ApiErgebnis<T>> t)
{
    return test::alsJson(std::move(t), [](const ApiErgebnis<T>& e) {
        if constexpr (requires { e->ok; })
            return Json{{"ok", e.ok() && e->ok}};
        else
            return Json{{"ok", e.ok()}};
    });
}

ApiMitglied::PersoenlicheDaten vollstaendig()
{
    return {"Anna", "Muster", "Hauptstr.", "1a", "12345", "Berlin", "Maria", "", "DE", "0170", "", "Alt",
            "anna@example.org", "1990-01-02", "Köln", "w", "ledig", "deutsch", "unbefristet", "de"};
}

} // namespace

class TestApiMitglied : public test::ApiTestFall
{
    Q_OBJECT

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void personalDataBody_data()
    {
        QTest::addColumn<ApiMitglied::PersoenlicheDaten>("daten");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("everything")
            << vollstaendig()
            << QByteArray(
                   R"({"vorname":"Anna","nachname":"Muster","strasse":"Hauptstr.","hausnummer":"1a","plz":"12345",)"
                   R"("ort":"Berlin","vorname2":"Maria","vorname3":"","land":"DE","telefon_mobil":"0170",)"
                   R"("telefon_fix":"","geburtsname":"Alt","email":"anna@example.org","geburtsdatum":"1990-01-02",)"
                   R"("geburtsort":"Köln","geschlecht":"w","familienstand":"ledig","staatsangehoerigkeit":"deutsch",)"
                   R"("aufenthaltsstatus":"unbefristet","muttersprache":"de"})");
        auto d = vollstaendig();
        d.email.clear();
        d.geschlecht.reset();
        d.telefonFix.clear();
        d.familienstand = QString();
        d.aufenthaltsstatus.reset();
        d.muttersprache.clear();
        QTest::newRow("empty and absent ones left out")
            << d
            << QByteArray(
                   R"({"vorname":"Anna","nachname":"Muster","strasse":"Hauptstr.","hausnummer":"1a","plz":"12345",)"
                   R"("ort":"Berlin","vorname2":"Maria","vorname3":"","land":"DE","telefon_mobil":"0170",)"
                   R"("telefon_fix":"","geburtsname":"Alt","geburtsdatum":"1990-01-02","geburtsort":"Köln",)"
                   R"("staatsangehoerigkeit":"deutsch"})");
    }
    void personalDataBody()
    {
        QFETCH(ApiMitglied::PersoenlicheDaten, daten);
        QFETCH(QByteArray, body);
        QCOMPARE(test::jsonText(ApiMitglied::personalDataBody(daten)), body);
    }

    // Method, path, body with its key order, the standard headers, and the
    // reply handed back.
    void anfragen_data()
    {
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<QString>("methode");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("ergebnis");

        const QByteArray antwort = test::jsonText(ApiTestUmgebung::antwortObjekt());
        const QByteArray mitStatus = R"({"success":true,"wert":1,"http_status":200})";
        auto zeile = [&](const char* name, ApiAufruf a, const char* m, const char* p, const QByteArray& b,
                         const QByteArray& e) { QTest::newRow(name) << a << QString(m) << QString(p) << b << e; };

        zeile(
            "verification", [](AApimitglied& a) { return a.mitglied().getMyVerifizierung(); }, "GET",
            "/api/member/verifizierung_list.php", "", antwort);
        zeile(
            "personal data", [](AApimitglied& a) { return a.mitglied().updatePersonalData(vollstaendig()); }, "POST",
            "/api/member/update_personal_data.php", test::jsonText(ApiMitglied::personalDataBody(vollstaendig())),
            antwort);
        zeile(
            "membership type", [](AApimitglied& a) { return a.mitglied().updateMitgliedsart("ordentlich"); }, "POST",
            "/api/member/update_personal_data.php", R"({"mitgliedsart":"ordentlich"})", antwort);
        zeile(
            "financial situation", [](AApimitglied& a) { return a.mitglied().updateFinanzielleSituation("schueler"); },
            "POST", "/api/member/update_finanzielle_situation.php", R"({"finanzielle_situation":"schueler"})", antwort);
        zeile(
            "payment data with a day",
            [](AApimitglied& a) { return a.mitglied().updateZahlungsdaten("lastschrift", 15); }, "POST",
            "/api/member/update_zahlungsdaten.php", R"({"zahlungsmethode":"lastschrift","zahlungstag":15})", antwort);
        zeile(
            "payment data without a day",
            [](AApimitglied& a) { return a.mitglied().updateZahlungsdaten("ueberweisung"); }, "POST",
            "/api/member/update_zahlungsdaten.php", R"({"zahlungsmethode":"ueberweisung"})", antwort);
        zeile(
            "start with a date",
            [](AApimitglied& a) { return a.mitglied().updateMitgliedschaftsbeginn("2026-04-01", "datum"); }, "POST",
            "/api/member/update_mitgliedschaftsbeginn.php",
            R"({"mitgliedschaftsbeginn_option":"datum","mitgliedschaftsbeginn_datum":"2026-04-01"})", antwort);
        zeile(
            "start without a date",
            [](AApimitglied& a) { return a.mitglied().updateMitgliedschaftsbeginn(std::nullopt, "sofort"); }, "POST",
            "/api/member/update_mitgliedschaftsbeginn.php", R"({"mitgliedschaftsbeginn_option":"sofort"})", antwort);
        zeile(
            "contact status", [](AApimitglied& a) { return ok(a.mitglied().kontaktStatus()); }, "POST",
            "/api/member/kontakt_bestaetigen.php", R"({"aktion":"status"})", R"({"ok":true})");
        zeile(
            "code to a new address, trimmed",
            [](AApimitglied& a) {
                return ok(a.mitglied().kontaktCodeAnfordern("email", QStringLiteral("  neu@example.org \t")));
            },
            "POST", "/api/member/kontakt_bestaetigen.php",
            R"({"aktion":"code_anfordern","kanal":"email","neu":"neu@example.org"})", R"({"ok":true})");
        zeile(
            "code, new address only blanks",
            [](AApimitglied& a) { return ok(a.mitglied().kontaktCodeAnfordern("telefon", "   ")); }, "POST",
            "/api/member/kontakt_bestaetigen.php", R"({"aktion":"code_anfordern","kanal":"telefon"})",
            R"({"ok":true})");
        zeile(
            "code without a new address",
            [](AApimitglied& a) { return ok(a.mitglied().kontaktCodeAnfordern("telefon")); }, "POST",
            "/api/member/kontakt_bestaetigen.php", R"({"aktion":"code_anfordern","kanal":"telefon"})",
            R"({"ok":true})");
        zeile(
            "check a code", [](AApimitglied& a) { return ok(a.mitglied().kontaktCodePruefen("123456", "email")); },
            "POST", "/api/member/kontakt_bestaetigen.php",
            R"({"aktion":"code_pruefen","kanal":"email","code":"123456"})", R"({"ok":true})");
        zeile(
            "citizenships", [](AApimitglied& a) { return liste(a.mitglied().staatsangehoerigkeitenListe()); }, "GET",
            "/api/member/staatsangehoerigkeiten_list.php", "", "[]");
        zeile(
            "membership state", [](AApimitglied& a) { return a.mitglied().getMitgliedschaftStand(); }, "GET",
            "/api/mitgliedschaft/stand.php", "", antwort);
        zeile(
            "exit status", [](AApimitglied& a) { return a.mitglied().getAustrittStatus(); }, "GET",
            "/api/austritt/status.php", "", mitStatus);
        zeile(
            "declare the exit", [](AApimitglied& a) { return a.mitglied().austrittErklaeren("kuendigung"); }, "POST",
            "/api/austritt/erklaeren.php", R"({"art":"kuendigung"})", mitStatus);
        zeile(
            "take the exit back", [](AApimitglied& a) { return a.mitglied().austrittZuruecknehmen(); }, "POST",
            "/api/austritt/zuruecknehmen.php", "{}", mitStatus);
        zeile(
            "fee", [](AApimitglied& a) { return a.mitglied().getBeitrag(); }, "POST", "/api/member/beitrag.php",
            R"({"action":"get"})", antwort);
        zeile(
            "payment day", [](AApimitglied& a) { return a.mitglied().setZahlungstag(15); }, "POST",
            "/api/member/beitrag.php", R"({"action":"zahlungstag","tag":15})", antwort);
    }
    void anfragen()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QString, methode);
        QFETCH(QString, pfad);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, ergebnis);
        m_u->ergebnisPruefen(aufruf, 0, ergebnis);
        if (QTest::currentTestFailed())
            return;
        ApiTestUmgebung::anfragePruefen(m_u->einzigeAnfrage(), methode, pfad, body);
        m_u->logPruefen({});
    }

    // What each kind of failure gives. "!" + the start of the error's text
    // for plain calls; fristMs: the server hangs and the call's own limit runs out.
    void fehler_data()
    {
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("fristMs");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("log");

        using U = ApiTestUmgebung;
        const auto json = [](const char* text, int status = 200) { return TestServer::Antwort::json(text, status); };
        auto zeile = [](const char* name, ApiAufruf a, const char* p, const TestServer::Antwort& antwort, qint64 frist,
                        const QByteArray& e, const QString& log) {
            QTest::newRow(name) << a << QString(p) << antwort << frist << e << log;
        };
        const ApiAufruf verifizierung = [](AApimitglied& a) { return a.mitglied().getMyVerifizierung(); };
        const ApiAufruf daten = [](AApimitglied& a) { return a.mitglied().updatePersonalData(vollstaendig()); };
        const ApiAufruf laender = [](AApimitglied& a) { return liste(a.mitglied().staatsangehoerigkeitenListe()); };
        const ApiAufruf stand = [](AApimitglied& a) { return a.mitglied().getMitgliedschaftStand(); };
        const ApiAufruf status = [](AApimitglied& a) { return a.mitglied().getAustrittStatus(); };
        const ApiAufruf erklaeren = [](AApimitglied& a) { return a.mitglied().austrittErklaeren("widerruf"); };
        const ApiAufruf beitrag = [](AApimitglied& a) { return a.mitglied().getBeitrag(); };
        const ApiAufruf tag = [](AApimitglied& a) { return a.mitglied().setZahlungstag(3); };
        const char* vPfad = "/api/member/verifizierung_list.php";
        const char* lPfad = "/api/member/staatsangehoerigkeiten_list.php";
        const char* sPfad = "/api/mitgliedschaft/stand.php";
        const char* aPfad = "/api/austritt/status.php";
        const char* bPfad = "/api/member/beitrag.php";

        zeile("plain: array", verifizierung, vPfad, U::antwort(ApiAntwortArt::jsonArray), 0, "!TypeError", "");
        zeile("plain: HTML", verifizierung, vPfad, U::antwort(ApiAntwortArt::html200), 0, "!FormatException", "");
        zeile("plain: 409 object as it came", daten, "/api/member/update_personal_data.php",
              U::antwort(ApiAntwortArt::json409), 0, R"({"success":false,"message":"Konflikt"})", "");
        zeile("plain: 500 HTML", daten, "/api/member/update_personal_data.php", U::antwort(ApiAntwortArt::html500), 0,
              "!FormatException", "");

        zeile(
            "citizenships", laender, lPfad,
            json(
                R"({"success":true,"data":[{"bezeichnung":" deutsch ","kontinent":"Europa"},{"bezeichnung":"peruanisch"}]})"),
            0, R"([["deutsch","Europa"],["peruanisch",""]])", "");
        zeile("citizenships: not successful", laender, lPfad, json(R"({"success":false,"data":[{"code":"DE"}]})"), 0,
              "[]", "");
        zeile("citizenships: one element a text", laender, lPfad,
              json(R"({"success":true,"data":[{"code":"DE"},"FR"]})"), 0, "[]", "");
        zeile("citizenships: array", laender, lPfad, U::antwort(ApiAntwortArt::jsonArray), 0, "[]", "");
        zeile("citizenships: HTML 500", laender, lPfad, U::antwort(ApiAntwortArt::html500), 0, "[]", "");

        zeile("state: object", stand, sPfad, json(R"({"success":true,"stand":"aktiv"})"), 0,
              R"({"success":true,"stand":"aktiv"})", "");
        zeile("state: UTF-8 whatever the header", stand, sPfad,
              TestServer::Antwort{200, {{"Content-Type", "text/plain"}}, "{\"stand\":\"G\xc3\xbcltig\"}"}, 0,
              R"({"stand":"Gültig"})", "");
        zeile("state: 404 without a log line", stand, sPfad, json(R"({"success":true})", 404), 0,
              R"({"success":false})", "");
        zeile("state: array", stand, sPfad, U::antwort(ApiAntwortArt::jsonArray), 0, R"({"success":false})", "");
        zeile("state: HTML 200", stand, sPfad, U::antwort(ApiAntwortArt::html200), 0,
              R"({"success":false,"message":"Mitgliedschaft stand failed"})", "[E] [API] Mitgliedschaft stand failed");
        zeile("state: time-out", stand, sPfad, U::antwort(ApiAntwortArt::haengen), 30000,
              R"({"success":false,"message":"Mitgliedschaft stand failed"})", "[E] [API] Mitgliedschaft stand failed");

        zeile("exit: 409 object with its status", status, aPfad, U::antwort(ApiAntwortArt::json409), 0,
              R"({"success":false,"message":"Konflikt","http_status":409})", "");
        zeile("exit: 500 HTML", status, aPfad, U::antwort(ApiAntwortArt::html500), 0,
              R"({"success":false,"http_status":500})", "");
        zeile("exit: array", status, aPfad, U::antwort(ApiAntwortArt::jsonArray), 0,
              R"({"success":false,"http_status":200})", "");
        zeile("exit status: time-out", status, aPfad, U::antwort(ApiAntwortArt::haengen), 30000,
              R"({"success":false,"message":"Austritt status failed"})", "[E] [API] Austritt status failed");
        zeile("exit: time-out", erklaeren, "/api/austritt/erklaeren.php", U::antwort(ApiAntwortArt::haengen), 30000,
              R"({"success":false,"message":"Austritt failed"})", "[E] [API] Austritt failed");

        zeile("fee: 409 object as it came", beitrag, bPfad, U::antwort(ApiAntwortArt::json409), 0,
              R"({"success":false,"message":"Konflikt"})", "");
        zeile("fee: array", beitrag, bPfad, U::antwort(ApiAntwortArt::jsonArray), 0,
              R"({"success":false,"message":"Beitrag failed"})", "[E] [API] Beitrag failed");
        zeile("fee: HTML 500", beitrag, bPfad, U::antwort(ApiAntwortArt::html500), 0,
              R"({"success":false,"message":"Beitrag failed"})", "[E] [API] Beitrag failed");
        zeile("payment day: time-out", tag, bPfad, U::antwort(ApiAntwortArt::haengen), 30000,
              R"({"success":false,"message":"Beitrag failed"})", "[E] [API] Beitrag failed");
    }
    void fehler()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QString, pfad);
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, fristMs);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, log);
        m_u->server().antworte(QStringLiteral("GET"), pfad, antwort);
        m_u->server().antworte(QStringLiteral("POST"), pfad, antwort);
        m_u->ergebnisPruefen(aufruf, fristMs, erwartet);
        if (QTest::currentTestFailed())
            return;
        m_u->logPruefen(log);
    }
};

QTEST_GUILESS_MAIN(TestApiMitglied)
#include "services/Dienste.h"
#include "test_apimitglied.moc"
