#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "models/account/AustrittAntwort.h"
#include "models/account/AustrittStand.h"
#include "models/account/BeitragAntwort.h"
#include "models/account/MitgliedschaftFortschritt.h"
#include "models/account/SpeicherAntwort.h"
#include "models/account/VerifizierungListe.h"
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

// The membership progress with the dates it holds.
QCoro::Task<Json> fortschritt(QCoro::Task<ApiErgebnis<MitgliedschaftFortschritt>> t)
{
    return test::ergebnisJson(std::move(t), [](const MitgliedschaftFortschritt& f) {
        Json j = Json::object();
        if (f.antragAbgeschicktAm)
            j["antrag"] = json::s(*f.antragAbgeschicktAm);
        if (f.aufnahmeAm)
            j["aufnahme"] = json::s(*f.aufnahmeAm);
        return j;
    });
}

// The exit state by its status.
QCoro::Task<Json> austritt(QCoro::Task<ApiErgebnis<AustrittStand>> t)
{
    return test::ergebnisJson(std::move(t), [](const AustrittStand& a) { return Json{{"status", json::s(a.status)}}; });
}

// An exit answer: whether it went through, and the state it carries.
QCoro::Task<Json> austrittAntwort(QCoro::Task<ApiErgebnis<AustrittAntwort>> t)
{
    return test::ergebnisJson(std::move(t), [](const AustrittAntwort& a) {
        Json j{{"erfolg", a.erfolg}};
        if (a.austritt)
            j["status"] = json::s(a.austritt->status);
        return j;
    });
}

// The verification record's parts as they were read.
QCoro::Task<Json> verifizierung(QCoro::Task<ApiErgebnis<VerifizierungListe>> t)
{
    return test::ergebnisJson(std::move(t), [](const VerifizierungListe& l) {
        return Json{{"stufen", l.stufen}, {"personal_data", l.persoenlich}, {"document_acceptances", l.akzeptanzen}};
    });
}

// A save's answer: whether it was kept (its reason is the message).
QCoro::Task<Json> gespeichert(QCoro::Task<ApiErgebnis<SpeicherAntwort>> t)
{
    return test::ergebnisJson(std::move(t), [](const SpeicherAntwort& a) { return Json{{"erfolg", a.erfolg}}; });
}

// A fee answer: whether it went through, the chat hint, the payment day of its state.
QCoro::Task<Json> beitrag(QCoro::Task<ApiErgebnis<BeitragAntwort>> t)
{
    return test::ergebnisJson(std::move(t), [](const BeitragAntwort& b) {
        Json j{{"erfolg", b.erfolg}};
        if (b.ueberChat)
            j["ueber_chat"] = true;
        if (b.stand)
            j["zahlungstag"] = b.stand->zahlungstag;
        return j;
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

        const QByteArray kept = R"({"ok":true,"erfolg":true})";
        auto zeile = [&](const char* name, ApiAufruf a, const char* m, const char* p, const QByteArray& b,
                         const QByteArray& e) { QTest::newRow(name) << a << QString(m) << QString(p) << b << e; };

        zeile(
            "verification", [](AApimitglied& a) { return verifizierung(a.mitglied().getMyVerifizierung()); }, "GET",
            "/api/member/verifizierung_list.php", "",
            R"({"ok":true,"stufen":[],"personal_data":{},"document_acceptances":{}})");
        zeile(
            "personal data",
            [](AApimitglied& a) { return gespeichert(a.mitglied().updatePersonalData(vollstaendig())); }, "POST",
            "/api/member/update_personal_data.php", test::jsonText(ApiMitglied::personalDataBody(vollstaendig())),
            kept);
        zeile(
            "membership type",
            [](AApimitglied& a) { return gespeichert(a.mitglied().updateMitgliedsart("ordentlich")); }, "POST",
            "/api/member/update_personal_data.php", R"({"mitgliedsart":"ordentlich"})", kept);
        zeile(
            "financial situation",
            [](AApimitglied& a) { return gespeichert(a.mitglied().updateFinanzielleSituation("schueler")); }, "POST",
            "/api/member/update_finanzielle_situation.php", R"({"finanzielle_situation":"schueler"})", kept);
        zeile(
            "payment data with a day",
            [](AApimitglied& a) { return gespeichert(a.mitglied().updateZahlungsdaten("lastschrift", 15)); }, "POST",
            "/api/member/update_zahlungsdaten.php", R"({"zahlungsmethode":"lastschrift","zahlungstag":15})", kept);
        zeile(
            "payment data without a day",
            [](AApimitglied& a) { return gespeichert(a.mitglied().updateZahlungsdaten("ueberweisung")); }, "POST",
            "/api/member/update_zahlungsdaten.php", R"({"zahlungsmethode":"ueberweisung"})", kept);
        zeile(
            "start with a date",
            [](AApimitglied& a) {
                return gespeichert(a.mitglied().updateMitgliedschaftsbeginn("2026-04-01", "datum"));
            },
            "POST", "/api/member/update_mitgliedschaftsbeginn.php",
            R"({"mitgliedschaftsbeginn_option":"datum","mitgliedschaftsbeginn_datum":"2026-04-01"})", kept);
        zeile(
            "start without a date",
            [](AApimitglied& a) {
                return gespeichert(a.mitglied().updateMitgliedschaftsbeginn(std::nullopt, "sofort"));
            },
            "POST", "/api/member/update_mitgliedschaftsbeginn.php", R"({"mitgliedschaftsbeginn_option":"sofort"})",
            kept);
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
            "membership state", [](AApimitglied& a) { return fortschritt(a.mitglied().getMitgliedschaftStand()); },
            "GET", "/api/mitgliedschaft/stand.php", "", R"({"ok":true,"http_status":200})");
        zeile(
            "exit status, no state in the reply",
            [](AApimitglied& a) { return austritt(a.mitglied().getAustrittStatus()); }, "GET",
            "/api/austritt/status.php", "", R"({"ok":false,"fehler":"ohneDaten","http_status":200})");
        zeile(
            "declare the exit",
            [](AApimitglied& a) { return austrittAntwort(a.mitglied().austrittErklaeren("kuendigung")); }, "POST",
            "/api/austritt/erklaeren.php", R"({"art":"kuendigung"})", R"({"ok":true,"http_status":200,"erfolg":true})");
        zeile(
            "take the exit back", [](AApimitglied& a) { return austrittAntwort(a.mitglied().austrittZuruecknehmen()); },
            "POST", "/api/austritt/zuruecknehmen.php", "{}", R"({"ok":true,"http_status":200,"erfolg":true})");
        zeile(
            "fee", [](AApimitglied& a) { return beitrag(a.mitglied().getBeitrag()); }, "POST",
            "/api/member/beitrag.php", R"({"action":"get"})", R"({"ok":true,"erfolg":true})");
        zeile(
            "payment day", [](AApimitglied& a) { return beitrag(a.mitglied().setZahlungstag(15)); }, "POST",
            "/api/member/beitrag.php", R"({"action":"zahlungstag","tag":15})", R"({"ok":true,"erfolg":true})");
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
        const ApiAufruf verifListe = [](AApimitglied& a) { return verifizierung(a.mitglied().getMyVerifizierung()); };
        const ApiAufruf daten = [](AApimitglied& a) {
            return gespeichert(a.mitglied().updatePersonalData(vollstaendig()));
        };
        const char* dPfad = "/api/member/update_personal_data.php";
        const ApiAufruf laender = [](AApimitglied& a) { return liste(a.mitglied().staatsangehoerigkeitenListe()); };
        const ApiAufruf stand = [](AApimitglied& a) { return fortschritt(a.mitglied().getMitgliedschaftStand()); };
        const ApiAufruf status = [](AApimitglied& a) { return austritt(a.mitglied().getAustrittStatus()); };
        const ApiAufruf erklaeren = [](AApimitglied& a) {
            return austrittAntwort(a.mitglied().austrittErklaeren("widerruf"));
        };
        const ApiAufruf fee = [](AApimitglied& a) { return beitrag(a.mitglied().getBeitrag()); };
        const ApiAufruf tag = [](AApimitglied& a) { return beitrag(a.mitglied().setZahlungstag(3)); };
        const char* vPfad = "/api/member/verifizierung_list.php";
        const char* lPfad = "/api/member/staatsangehoerigkeiten_list.php";
        const char* sPfad = "/api/mitgliedschaft/stand.php";
        const char* aPfad = "/api/austritt/status.php";
        const char* bPfad = "/api/member/beitrag.php";

        zeile("plain: array", verifListe, vPfad, U::antwort(ApiAntwortArt::jsonArray), 0, "!TypeError", "");
        zeile("plain: HTML", verifListe, vPfad, U::antwort(ApiAntwortArt::html200), 0, "!FormatException", "");
        zeile("plain: 409 refusal with its message", daten, dPfad, U::antwort(ApiAntwortArt::json409), 0,
              R"({"ok":true,"message":"Konflikt","erfolg":false})", "");
        zeile("plain: 500 HTML", daten, dPfad, U::antwort(ApiAntwortArt::html500), 0, "!FormatException", "");
        zeile("save: \"success\" as a text is no save", daten, dPfad, U::antwort(ApiAntwortArt::erfolgAlsText), 0,
              R"({"ok":true,"erfolg":false})", "");
        zeile("save: a reason of another kind", daten, dPfad, json(R"({"success":false,"message":7})"), 0,
              R"({"ok":false,"fehler":"falscherTyp","message":"7"})", "");

        zeile("verification: the record under data", verifListe, vPfad,
              json(R"({"success":true,"data":{"stufen":[{"stufe":1,"status":"offen"}],"personal_data":)"
                   R"({"vorname":"Anna","plz":null},"document_acceptances":{"satzung":"2025-01-02"}}})"),
              0,
              R"({"ok":true,"stufen":[{"stufe":1,"status":"offen"}],"personal_data":{"vorname":"Anna","plz":null},)"
              R"("document_acceptances":{"satzung":"2025-01-02"}})",
              "");
        zeile("verification: null parts are empty", verifListe, vPfad,
              json(R"({"success":true,"data":{"stufen":null,"personal_data":null}})"), 0,
              R"({"ok":true,"stufen":[],"personal_data":{},"document_acceptances":{}})", "");
        zeile("verification: refused", verifListe, vPfad, json(R"({"success":false,"message":"Gesperrt"})"), 0,
              R"({"ok":false,"fehler":"abgelehnt","message":"Gesperrt"})", "");
        zeile("verification: a stage that is no object", verifListe, vPfad,
              json(R"({"success":true,"data":{"stufen":[{"stufe":1},2]}})"), 0,
              R"({"ok":false,"fehler":"falscherTyp"})", "");
        zeile("verification: stages that are no list", verifListe, vPfad,
              json(R"({"success":true,"data":{"stufen":{"stufe":1}}})"), 0, R"({"ok":false,"fehler":"falscherTyp"})",
              "");
        zeile("verification: a name that is a number", verifListe, vPfad,
              json(R"({"success":true,"data":{"personal_data":{"nachname":5}}})"), 0,
              R"({"ok":false,"fehler":"falscherTyp"})", "");
        zeile("verification: data that is a list", verifListe, vPfad, json(R"({"success":true,"data":[1]})"), 0,
              R"({"ok":false,"fehler":"falscherTyp"})", "");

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

        zeile("state: object", stand, sPfad,
              json(R"({"success":true,"stand":{"antrag_abgeschickt_am":"2025-01-02","aufnahme_am":null}})"), 0,
              R"({"ok":true,"http_status":200,"antrag":"2025-01-02"})", "");
        zeile("state: not successful, no dates", stand, sPfad,
              json(R"({"success":false,"stand":{"antrag_abgeschickt_am":"2025-01-02"}})"), 0,
              R"({"ok":true,"http_status":200})", "");
        zeile("state: UTF-8 whatever the header", stand, sPfad,
              TestServer::Antwort{200,
                                  {{"Content-Type", "text/plain"}},
                                  "{\"success\":true,\"stand\":{\"aufnahme_am\":\"G\xc3\xbcltig\"}}"},
              0, R"({"ok":true,"http_status":200,"aufnahme":"Gültig"})", "");
        zeile("state: 404 without a log line", stand, sPfad, json(R"({"success":true})", 404), 0,
              R"({"ok":false,"fehler":"abgelehnt","http_status":404})", "");
        zeile("state: array", stand, sPfad, U::antwort(ApiAntwortArt::jsonArray), 0,
              R"({"ok":false,"fehler":"falscherTyp","http_status":200})", "");
        zeile("state: HTML 200", stand, sPfad, U::antwort(ApiAntwortArt::html200), 0,
              R"({"ok":false,"fehler":"abgelehnt","message":"Mitgliedschaft stand failed"})",
              "[E] [API] Mitgliedschaft stand failed");
        zeile("state: time-out", stand, sPfad, U::antwort(ApiAntwortArt::haengen), 30000,
              R"({"ok":false,"fehler":"abgelehnt","message":"Mitgliedschaft stand failed"})",
              "[E] [API] Mitgliedschaft stand failed");

        zeile("exit: state read", status, aPfad,
              json(R"({"success":true,"austritt":{"status":"gekuendigt","zum":"2026-12-31"}})"), 0,
              R"({"ok":true,"http_status":200,"status":"gekuendigt"})", "");
        zeile("exit: state without a status", status, aPfad, json(R"({"success":true,"austritt":{"zum":"x"}})"), 0,
              R"({"ok":false,"fehler":"falscherTyp","http_status":200})", "");
        zeile("exit: 409 object with its status", status, aPfad, U::antwort(ApiAntwortArt::json409), 0,
              R"({"ok":false,"fehler":"abgelehnt","message":"Konflikt","http_status":409})", "");
        zeile("exit: 500 HTML", status, aPfad, U::antwort(ApiAntwortArt::html500), 0,
              R"({"ok":false,"fehler":"falscherTyp","http_status":500})", "");
        zeile("exit: array", status, aPfad, U::antwort(ApiAntwortArt::jsonArray), 0,
              R"({"ok":false,"fehler":"falscherTyp","http_status":200})", "");
        zeile("exit status: time-out", status, aPfad, U::antwort(ApiAntwortArt::haengen), 30000,
              R"({"ok":false,"fehler":"abgelehnt","message":"Austritt status failed"})",
              "[E] [API] Austritt status failed");
        zeile("exit refused: the answer with its status", erklaeren, "/api/austritt/erklaeren.php",
              json(R"({"success":false,"message":"Frist vorbei","austritt":{"status":"aktiv"}})", 409), 0,
              R"({"ok":true,"message":"Frist vorbei","http_status":409,"erfolg":false,"status":"aktiv"})", "");
        zeile("exit: time-out", erklaeren, "/api/austritt/erklaeren.php", U::antwort(ApiAntwortArt::haengen), 30000,
              R"({"ok":false,"fehler":"abgelehnt","message":"Austritt failed"})", "[E] [API] Austritt failed");

        zeile("fee: state read", fee, bPfad, json(R"({"success":true,"verfuegbar":true,"zahlungstag":15})"), 0,
              R"({"ok":true,"erfolg":true,"zahlungstag":15})", "");
        zeile("fee: a list of the wrong kind", fee, bPfad,
              json(R"({"success":true,"verfuegbar":true,"offen_monate":"2025-01"})"), 0,
              R"({"ok":false,"fehler":"falscherTyp"})", "");
        zeile("fee: 409 object as it came", fee, bPfad, U::antwort(ApiAntwortArt::json409), 0,
              R"({"ok":true,"message":"Konflikt","erfolg":false})", "");
        zeile("fee: array", fee, bPfad, U::antwort(ApiAntwortArt::jsonArray), 0,
              R"({"ok":true,"message":"Beitrag failed","erfolg":false})", "[E] [API] Beitrag failed");
        zeile("fee: HTML 500", fee, bPfad, U::antwort(ApiAntwortArt::html500), 0,
              R"({"ok":true,"message":"Beitrag failed","erfolg":false})", "[E] [API] Beitrag failed");
        zeile("payment day: through the chat", tag, bPfad,
              json(R"({"success":false,"ueber_chat":true,"message":"Bitte im Chat"})"), 0,
              R"({"ok":true,"message":"Bitte im Chat","erfolg":false,"ueber_chat":true})", "");
        zeile("payment day: time-out", tag, bPfad, U::antwort(ApiAntwortArt::haengen), 30000,
              R"({"ok":true,"message":"Beitrag failed","erfolg":false})", "[E] [API] Beitrag failed");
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
