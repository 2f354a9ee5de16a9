#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "models/Rueckmeldung.h"
#include "models/Versionsverlauf.h"
#include "models/account/BenachrichtigungStand.h"
#include "models/account/Erledigt.h"
#include "models/signatur/SignaturAnfrage.h"
#include "models/termine/WetterAntwort.h"
#include "models/werkzeuge/RechnerVerlauf.h"
#include "services/Dienste.h"
#include "services/api/ApiBerichte.h"
#include "services/api/ApiWerkzeuge.h"
#include "services/api/VisitenkarteCodesFehler.h"
#include "services/platform/SichererSpeicher.h"

#include <QFile>
#include <QTest>

using namespace norvana;
using test::ApiAntwortArt;
using test::ApiAufruf;
using test::ApiTestUmgebung;
using test::TestServer;
using AApiwerkzeuge = ApiService;

namespace {

const char* const signatur = "/api/member/signatur_manage.php";
const char* const benachrichtigung = "/api/member/benachrichtigung.php";
const char* const rechner = "/api/admin/rechner_verlauf.php";
const char* const codesPfad = "/api/member/visitenkarte_codes.php";
const char* const pdfWerk = "/api/member/pdf_werkzeug.php";
const QString which = QStringLiteral("signiert&id=1 +ö");

QCoro::Task<Json> codes(QCoro::Task<QStringList> t)
{
    return test::alsJson(std::move(t), [](const QStringList& l) {
        Json j = Json::array();
        for (const QString& c : l)
            j.push_back(json::s(c));
        return j;
    });
}

QCoro::Task<Json> werkzeug(QCoro::Task<ApiWerkzeuge::PdfWerkzeugErgebnis> t)
{
    return test::alsJson(std::move(t), [](const ApiWerkzeuge::PdfWerkzeugErgebnis& e) {
        Json j = Json::object();
        if (e.fehler)
            j["fehler"] = json::s(*e.fehler);
        if (e.pdf)
            j["pdf"] = e.pdf->toStdString();
        return j;
    });
}

// The typed results in the shape of a reply, so that the tables read as the
// failure map: whether it was done and the message.
Json erfolgJson(bool erfolg, const QString& meldung)
{
    Json j{{"success", erfolg}};
    if (!meldung.isEmpty())
        j["message"] = json::s(meldung);
    return j;
}

template <typename T>
QCoro::Task<Json> umschlag(QCoro::Task<ApiErgebnis<T>> t)
{
    return test::alsJson(std::move(t), [](const ApiErgebnis<T>& e) { return erfolgJson(e.ok(), e.meldung()); });
}

QString text(const QString& t)
{
    return t;
}
QString text(const std::optional<QString>& t)
{
    return t.value_or(QString());
}

// Records that carry success and message themselves.
template <typename R>
QCoro::Task<Json> antwort(QCoro::Task<R> t)
{
    return test::alsJson(std::move(t), [](const R& r) { return erfolgJson(r.erfolg, text(r.meldung)); });
}

template <typename R>
QCoro::Task<Json> antwort(QCoro::Task<ApiErgebnis<R>> t)
{
    return test::alsJson(std::move(t), [](const ApiErgebnis<R>& e) {
        if (!e)
            return erfolgJson(false, e.meldung());
        return erfolgJson(e->erfolg, text(e->meldung));
    });
}

QCoro::Task<Json> verlaufJson(QCoro::Task<ApiErgebnis<Versionsverlauf>> t)
{
    return test::alsJson(std::move(t), [](const ApiErgebnis<Versionsverlauf>& e) {
        if (!e)
            return Json{{"falsch", json::s(e.meldung())}};
        Json j{{"success", e->versionen.has_value()}};
        if (e->fehler)
            j["error"] = json::s(*e->fehler);
        return j;
    });
}

ApiWerkzeuge::WetterHinweise hinweise()
{
    ApiWerkzeuge::WetterHinweise h;
    h.ja = false;
    h.regen = true;
    h.sturm = false;
    h.schnee = true;
    h.hitze = false;
    h.amtlich = true;
    h.chat = false;
    h.sms = true;
    h.mail = false;
    h.sprache = QStringLiteral("tr");
    return h;
}

} // namespace

class TestApiWerkzeuge : public test::ApiTestFall
{
    Q_OBJECT

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void anfragen_data()
    {
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<QString>("methode");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("erwartet");
        // The reply {"success": true, "wert": 1} as the typed result gives it back.
        const QByteArray erledigt = R"({"success":true})";
        auto zeile = [erledigt](const char* name, ApiAufruf a, const char* m, const char* p, const QByteArray& b,
                                const QByteArray& e = {}) {
            QTest::newRow(name) << a << QString(m) << QString(p) << b << (e.isEmpty() ? erledigt : e);
        };
        zeile(
            "signatures", [](AApiwerkzeuge& a) { return antwort(a.werkzeuge().signaturListe()); }, "POST", signatur,
            R"({"action":"list"})");
        zeile(
            "TAN", [](AApiwerkzeuge& a) { return antwort(a.werkzeuge().signaturTanAnfrage(4)); }, "POST", signatur,
            R"({"action":"tan_anfordern","signatur_id":4})");
        zeile(
            "sign with host name",
            [](AApiwerkzeuge& a) {
                return antwort(a.werkzeuge().signaturSignierung("BUERO-PC", 4, "<svg/>", "2026-03-02 10:00", "123456"));
            },
            "POST", signatur,
            R"({"action":"signieren","signatur_id":4,"signature_svg":"<svg/>","tan":"123456",)"
            R"("signed_at_local":"2026-03-02 10:00","device_hostname":"BUERO-PC"})");
        zeile(
            "sign without host name",
            [](AApiwerkzeuge& a) {
                return antwort(
                    a.werkzeuge().signaturSignierung(std::nullopt, 4, "<svg/>", "2026-03-02 10:00", "123456"));
            },
            "POST", signatur,
            R"({"action":"signieren","signatur_id":4,"signature_svg":"<svg/>","tan":"123456",)"
            R"("signed_at_local":"2026-03-02 10:00"})");
        zeile(
            "refuse a signature",
            [](AApiwerkzeuge& a) { return antwort(a.werkzeuge().signaturAblehnung(4, "falsch")); }, "POST", signatur,
            R"({"action":"ablehnen","signatur_id":4,"grund":"falsch"})");
        zeile(
            "notifications", [](AApiwerkzeuge& a) { return umschlag(a.werkzeuge().benachrichtigung()); }, "POST",
            benachrichtigung, R"({"action":"get"})");
        zeile(
            "save only weather",
            [](AApiwerkzeuge& a) {
                return umschlag(a.werkzeuge().benachrichtigungSpeichern(std::nullopt, std::nullopt, false));
            },
            "POST", benachrichtigung, R"({"action":"save","sms_wetter":"nein"})");
        zeile(
            "save all three",
            [](AApiwerkzeuge& a) { return umschlag(a.werkzeuge().benachrichtigungSpeichern(true, false, true)); },
            "POST", benachrichtigung,
            R"({"action":"save","sms_termine":"nein","sms_medikamente":"ja","sms_wetter":"ja"})");
        zeile(
            "notifications later", [](AApiwerkzeuge& a) { return umschlag(a.werkzeuge().benachrichtigungSpaeter()); },
            "POST", benachrichtigung, R"({"action":"spaeter"})");
        zeile(
            "weather hints, no",
            [](AApiwerkzeuge& a) { return umschlag(a.werkzeuge().wetterHinweiseSpeichern(hinweise())); }, "POST",
            benachrichtigung,
            R"({"action":"save_wetter","status":"nein","regen":true,"sturm":false,"schnee":true,"hitze":false,)"
            R"("amtlich":true,"chat":false,"sms":true,"mail":false,"sprache":"tr"})");
        zeile(
            "weather hints later", [](AApiwerkzeuge& a) { return umschlag(a.werkzeuge().wetterHinweiseSpaeter()); },
            "POST", benachrichtigung, R"({"action":"wetter_spaeter"})");
        zeile(
            "calculator list", [](AApiwerkzeuge& a) { return antwort(a.werkzeuge().rechnerVerlaufAktion("list")); },
            "POST", rechner, R"({"action":"list"})");
        zeile(
            "calculator add",
            [](AApiwerkzeuge& a) {
                return antwort(a.werkzeuge().rechnerVerlaufAktion("add", Json{{"ausdruck", "1+1"}, {"ergebnis", "2"}}));
            },
            "POST", rechner, R"({"action":"add","ausdruck":"1+1","ergebnis":"2"})");
        zeile(
            "weather", [](AApiwerkzeuge& a) { return umschlag(a.werkzeuge().wetter()); }, "POST",
            "/api/member/wetter.php", R"({"action":"get"})");
        zeile(
            "push logs",
            [](AApiwerkzeuge& a) {
                return umschlag(a.berichte().pushLogs("d1", Json::array({"x"}), "PC", "M-1", "windows"));
            },
            "POST", "/api/logs/store.php",
            R"({"mitgliedernummer":"M-1","device_id":"d1","machine_name":"PC","platform":"windows","logs":["x"]})");
        zeile(
            "version history", [](AApiwerkzeuge& a) { return verlaufJson(a.werkzeuge().versionsverlauf()); }, "GET",
            "/api/changelog_mitglieder.php", "", R"({"success":false})");
    }
    void anfragen()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QString, methode);
        QFETCH(QString, pfad);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, erwartet);
        m_u->ergebnisPruefen(aufruf, 0, erwartet);
        if (QTest::currentTestFailed())
            return;
        ApiTestUmgebung::anfragePruefen(m_u->einzigeAnfrage(), methode, pfad, body);
        m_u->logPruefen({});
    }

    void fehler_data()
    {
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("fristMs");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("log");
        using U = ApiTestUmgebung;
        const auto a = [](ApiAntwortArt art) { return U::antwort(art); };
        auto zeile = [](const char* name, ApiAufruf f, const char* p, const TestServer::Antwort& antwort, qint64 frist,
                        const QByteArray& e, const QString& l) {
            QTest::newRow(name) << f << QString(p) << antwort << frist << e << l;
        };
        const ApiAufruf sig = [](AApiwerkzeuge& x) { return antwort(x.werkzeuge().signaturListe()); };
        const ApiAufruf ben = [](AApiwerkzeuge& x) { return umschlag(x.werkzeuge().benachrichtigung()); };
        const ApiAufruf rech = [](AApiwerkzeuge& x) { return antwort(x.werkzeuge().rechnerVerlaufAktion("list")); };
        const ApiAufruf wetter = [](AApiwerkzeuge& x) { return umschlag(x.werkzeuge().wetter()); };
        const ApiAufruf bericht = [](AApiwerkzeuge& x) {
            return umschlag(x.werkzeuge().fehlerBerichtSenden("geht nicht"));
        };
        const ApiAufruf verlauf = [](AApiwerkzeuge& x) { return verlaufJson(x.werkzeuge().versionsverlauf()); };
        const ApiAufruf logs = [](AApiwerkzeuge& x) {
            return umschlag(x.berichte().pushLogs("d1", Json::array(), "PC", "M-1", "windows"));
        };
        // The signature records leave the failure's text to the screen, in the member's language.
        const QByteArray sigFehl = R"({"success":false})";
        const QByteArray benFehl = R"({"success":false,"message":"Benachrichtigung failed"})";
        const QByteArray wetterFehl = R"({"success":false,"message":"Wetter failed"})";
        const QByteArray berichtFehl = R"({"success":false,"message":"Could not send report"})";
        const QByteArray verlaufFehl = R"({"success":false,"error":"Failed to load changelog"})";
        const QByteArray unerwartet = R"({"success":false,"message":"Unerwartete Antwort"})";
        const QByteArray konflikt = R"({"success":false,"message":"Konflikt"})";
        const char* wPfad = "/api/member/wetter.php";
        const char* bPfad = "/api/public/bug_report.php";
        const char* cPfad = "/api/changelog_mitglieder.php";

        zeile("signature: array", sig, signatur, a(ApiAntwortArt::jsonArray), 0, sigFehl, "");
        zeile("signature: HTML", sig, signatur, a(ApiAntwortArt::html200), 0, sigFehl, "[E] [API] Signatur failed");
        zeile("signature: 409 object as it came", sig, signatur, a(ApiAntwortArt::json409), 0, konflikt, "");
        zeile("signature: 500 HTML", sig, signatur, a(ApiAntwortArt::html500), 0, sigFehl, "[E] [API] Signatur failed");
        zeile("notifications: array", ben, benachrichtigung, a(ApiAntwortArt::jsonArray), 0, benFehl,
              "[E] [API] Benachrichtigung failed");
        zeile("notifications: HTML", ben, benachrichtigung, a(ApiAntwortArt::html500), 0, benFehl,
              "[E] [API] Benachrichtigung failed");
        zeile("notifications: 409 object as it came", ben, benachrichtigung, a(ApiAntwortArt::json409), 0, konflikt,
              "");
        zeile("calculator: HTML", rech, rechner, a(ApiAntwortArt::html500), 0,
              R"({"success":false,"message":"Ungültige Serverantwort"})", "");
        zeile("calculator: array", rech, rechner, a(ApiAntwortArt::jsonArray), 0, unerwartet, "");
        zeile("calculator: 409 object as it came", rech, rechner, a(ApiAntwortArt::json409), 0, konflikt, "");
        zeile("calculator: time-out", rech, rechner, a(ApiAntwortArt::haengen), 20000,
              R"({"success":false,"message":"Server nicht erreichbar"})",
              "[W] [RECHNER] Rechner-Verlauf (list): TimeoutException");
        zeile("weather: array", wetter, wPfad, a(ApiAntwortArt::jsonArray), 0, wetterFehl, "[E] [API] Wetter failed");
        zeile("weather: 500 HTML", wetter, wPfad, a(ApiAntwortArt::html500), 0, wetterFehl, "[E] [API] Wetter failed");
        zeile("weather: time-out", wetter, wPfad, a(ApiAntwortArt::haengen), 30000, wetterFehl,
              "[E] [API] Wetter failed");
        zeile("report: HTML", bericht, bPfad, a(ApiAntwortArt::html200), 0, berichtFehl,
              "[E] [API] Could not send report");
        zeile("report: time-out", bericht, bPfad, a(ApiAntwortArt::haengen), 15000, berichtFehl,
              "[E] [API] Could not send report");
        zeile("versions: 503", verlauf, cPfad, TestServer::Antwort::json(R"({"success":true})", 503), 0,
              R"({"success":false,"error":"Failed to load changelog: 503"})", "");
        zeile("versions: HTML 200", verlauf, cPfad, a(ApiAntwortArt::html200), 0, verlaufFehl,
              "[E] [API] Failed to load changelog");
        zeile("versions: array", verlauf, cPfad, a(ApiAntwortArt::jsonArray), 0, verlaufFehl,
              "[E] [API] Failed to load changelog");
        zeile("push logs: array", logs, "/api/logs/store.php", a(ApiAntwortArt::jsonArray), 0,
              R"({"success":false,"message":"Push logs failed"})", "[E] [API] Push logs failed");
    }
    void fehler()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QString, pfad);
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, fristMs);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, log);
        m_u->antworte(pfad, antwort);
        m_u->ergebnisPruefen(aufruf, fristMs, erwartet);
        if (QTest::currentTestFailed())
            return;
        m_u->logPruefen(log);
    }

    void visitenkarten_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<QByteArray>("erwartet");
        const auto json = [](const char* t, int s = 200) { return TestServer::Antwort::json(t, s); };
        const QByteArray kein = "!VisitenkarteCodesFehler(zuViele: false, nachricht: null)";
        QTest::newRow("ten codes, texts and numbers")
            << json(R"({"success":true,"codes":["100000",234567,"345678","456789","567890","678901","789012",)"
                    R"("890123","901234","999999"]})")
            << QByteArray(
                   R"(["100000","234567","345678","456789","567890","678901","789012","890123","901234","999999"])");
        QTest::newRow("nine codes")
            << json(R"({"success":true,"codes":["100000","234567","345678","456789","567890","678901","789012",)"
                    R"("890123","901234"]})")
            << kein;
        QTest::newRow("a leading zero")
            << json(R"({"success":true,"codes":["012345","234567","345678","456789","567890","678901","789012",)"
                    R"("890123","901234","999999"]})")
            << kein;
        QTest::newRow("a fraction")
            << json(R"({"success":true,"codes":[100000.0,"234567","345678","456789","567890","678901","789012",)"
                    R"("890123","901234","999999"]})")
            << kein;
        QTest::newRow("not successful, with a message")
            << json(R"({"success":false,"message":"Zu früh"})")
            << QByteArray("!VisitenkarteCodesFehler(zuViele: false, nachricht: Zu früh)");
        QTest::newRow("ten codes but status 201")
            << json(R"({"success":true,"codes":["100000","234567","345678","456789","567890","678901","789012",)"
                    R"("890123","901234","999999"]})", 201)
            << kein;
        QTest::newRow("HTML") << ApiTestUmgebung::antwort(ApiAntwortArt::html500) << kein;
        QTest::newRow("429 whatever the body")
            << json(R"({"success":true,"message":"egal"})", 429)
            << QByteArray("!VisitenkarteCodesFehler(zuViele: true, nachricht: null)");
    }
    void visitenkarten()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(QByteArray, erwartet);
        m_u->antworte(QString::fromLatin1(codesPfad), antwort);
        m_u->ergebnisPruefen([](AApiwerkzeuge& a) { return codes(a.werkzeuge().visitenkarteCodes("winter", "de")); }, 0,
                             erwartet);
        if (QTest::currentTestFailed())
            return;
        ApiTestUmgebung::anfragePruefen(m_u->einzigeAnfrage(), QStringLiteral("POST"), QString::fromLatin1(codesPfad),
                                        R"({"sprache":"de","saison":"winter"})");
        // The flag callers look at.
        if (erwartet.startsWith('!')) {
            try {
                test::abwarten(
                    m_u->api().werkzeuge().visitenkarteCodes(QStringLiteral("winter"), QStringLiteral("de")));
                QFAIL("no error");
            } catch (const VisitenkarteCodesFehler& f) {
                QCOMPARE(f.zuViele(), erwartet.contains("zuViele: true"));
            }
        }
    }

    void bericht_data()
    {
        QTest::addColumn<std::optional<QString>>("gespeichert");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("before any sign-in")
            << std::optional<QString>() << QByteArray(R"({"description":"geht nicht"})");
        QTest::newRow("empty number") << std::optional<QString>("") << QByteArray(R"({"description":"geht nicht"})");
        QTest::newRow("with the number") << std::optional<QString>("M-77")
                                         << QByteArray(R"({"description":"geht nicht","mitgliedernummer":"M-77"})");
    }
    void bericht()
    {
        QFETCH(std::optional<QString>, gespeichert);
        QFETCH(QByteArray, body);
        if (gespeichert)
            test::abwarten(m_u->speicher().schreiben(QStringLiteral("approval_mitgliedernummer"), *gespeichert));
        m_u->ergebnisPruefen([](AApiwerkzeuge& a) { return antwort(a.werkzeuge().fehlerBerichtSenden("geht nicht")); },
                             0, R"({"success":true})");
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QCOMPARE(a.body, body);
        QCOMPARE(a.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglied/1.0"));
        QVERIFY(a.header("Authorization").isEmpty());
        QVERIFY(a.header("X-Device-Key").isEmpty());
    }

    void signaturPdf_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("fristMs");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("log");
        const QString praefix = QStringLiteral("Signatur-PDF 4 (") + which + QStringLiteral("): ");
        QTest::newRow("PDF") << TestServer::Antwort::mitTyp(200, "application/pdf", "%PDF-1") << qint64(0)
                             << QByteArray("\"%PDF-1\"") << "";
        QTest::newRow("no content type") << TestServer::Antwort::mitTyp(200, "", "xy") << qint64(0)
                                         << QByteArray("\"xy\"") << "";
        QTest::newRow("JSON at 200") << TestServer::Antwort::mitTyp(200, "application/json", R"({"success":false})")
                                     << qint64(0) << QByteArray("null") << "[W] [SIGNATUR] " + praefix + "HTTP 200";
        QTest::newRow("404") << TestServer::Antwort::mitTyp(404, "application/pdf", "%PDF-1") << qint64(0)
                             << QByteArray("null") << "[W] [SIGNATUR] " + praefix + "HTTP 404";
        QTest::newRow("time-out") << ApiTestUmgebung::antwort(ApiAntwortArt::haengen) << qint64(60000)
                                  << QByteArray("null") << "[E] [SIGNATUR] " + praefix + "TimeoutException";
    }
    void signaturPdf()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, fristMs);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, log);
        const QString pfad = QStringLiteral("/api/member/signatur_pdf.php");
        m_u->server().antworte(QStringLiteral("GET"), pfad, antwort);
        m_u->ergebnisPruefen(
            [](AApiwerkzeuge& a) { return test::bytesAlsJson(a.werkzeuge().signaturPdfLaden(4, which)); }, fristMs,
            erwartet);
        if (QTest::currentTestFailed())
            return;
        m_u->logPruefen(log);
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        ApiTestUmgebung::anfragePruefen(a, QStringLiteral("GET"), pfad, {});
        QCOMPARE(a.query.queryItems(QUrl::FullyDecoded),
                 (QList<QPair<QString, QString>>{{"id", "4"}, {"which", which}}));
    }

    void pdfWerkzeugFormular()
    {
        const QString datei = m_u->datei(QStringLiteral("Vertrag.pdf"), "%PDF-1.7 vertrag");
        m_u->server().antworte(QStringLiteral("POST"), QString::fromLatin1(pdfWerk),
                               TestServer::Antwort::mitTyp(200, "application/pdf", "%PDF-neu"));
        const auto ergebnis = test::abwarten(m_u->api().werkzeuge().pdfWerkzeugUnterschreiben(
            true, datei, 2, QStringLiteral("<svg>ü</svg>"), 0.25, 1.0 / 3.0, 0.1, 0.9999999));
        QCOMPARE(ergebnis.pdf, std::optional<QByteArray>("%PDF-neu"));
        QVERIFY(!ergebnis.fehler);
        const TestServer::Anfrage a = m_u->einzigeAnfrage();
        QStringList felder;
        for (const TestServer::Teil& t : a.teile)
            felder << (t.dateiname.isEmpty() ? t.name + QLatin1Char('=') + QString::fromUtf8(t.daten)
                                             : t.name + QLatin1Char(' ') + t.dateiname + QLatin1Char(' ')
                                                   + QString::fromLatin1(t.inhaltstyp));
        QCOMPARE(felder,
                 (QStringList{"unterschrift_svg=<svg>ü</svg>", "seite=2", "x=0.100000", "y=1.000000", "b=0.250000",
                              "h=0.333333", "mit_datum=1", "datei Vertrag.pdf application/octet-stream"}));
        QCOMPARE(a.header("Authorization"), QByteArray("Bearer zugang-1"));
        QCOMPARE(a.header("X-Device-Key"), QByteArray("geraet-1"));
    }

    void pdfWerkzeug_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("fristMs");
        QTest::addColumn<bool>("dateiFehlt");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("log");
        using U = ApiTestUmgebung;
        QTest::newRow("signed PDF") << TestServer::Antwort::mitTyp(200, "application/pdf", "%PDF-x") << qint64(0)
                                    << false << QByteArray(R"({"pdf":"%PDF-x"})") << "";
        QTest::newRow("JSON message at 200")
            << TestServer::Antwort::mitTyp(200, "application/json", R"({"success":false,"message":"Seite fehlt"})")
            << qint64(0) << false << QByteArray(R"({"fehler":"Seite fehlt"})")
            << "[W] [PDFWERK] PDF-Werkzeug: HTTP 200 Seite fehlt";
        QTest::newRow("PDF type but 500") << TestServer::Antwort::mitTyp(500, "application/pdf", "%PDF-x") << qint64(0)
                                          << false << QByteArray("{}") << "[W] [PDFWERK] PDF-Werkzeug: HTTP 500 ";
        QTest::newRow("413 HTML") << U::antwort(ApiAntwortArt::html413) << qint64(0) << false << QByteArray("{}")
                                  << "[W] [PDFWERK] PDF-Werkzeug: HTTP 413 ";
        QTest::newRow("502 HTML") << U::antwort(ApiAntwortArt::html502) << qint64(0) << false << QByteArray("{}")
                                  << "[W] [PDFWERK] PDF-Werkzeug: HTTP 502 ";
        QTest::newRow("the text true") << U::antwort(ApiAntwortArt::textTrue) << qint64(0) << false << QByteArray("{}")
                                       << "[W] [PDFWERK] PDF-Werkzeug: HTTP 200 ";
        QTest::newRow("time-out") << U::antwort(ApiAntwortArt::haengen) << qint64(120000) << false << QByteArray("{}")
                                  << "[E] [PDFWERK] PDF-Werkzeug: TimeoutException";
        QTest::newRow("file gone") << U::antwort(ApiAntwortArt::jsonObjekt) << qint64(0) << true << QByteArray("{}")
                                   << "[E] [PDFWERK] PDF-Werkzeug: FileSystemException";
    }
    void pdfWerkzeug()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, fristMs);
        QFETCH(bool, dateiFehlt);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, log);
        m_u->server().antworte(QStringLiteral("POST"), QString::fromLatin1(pdfWerk), antwort);
        QString datei = m_u->datei(QStringLiteral("Vertrag Anna.pdf"), "%PDF-1.7");
        if (dateiFehlt)
            QFile::remove(datei);
        m_u->ergebnisPruefen(
            [datei](AApiwerkzeuge& a) {
                return werkzeug(a.werkzeuge().pdfWerkzeugUnterschreiben(false, datei, 1, "<svg/>", 0.2, 0.1, 0.5, 0.5));
            },
            fristMs, erwartet);
        if (QTest::currentTestFailed())
            return;
        m_u->logPruefen(log);
        for (const QString& z : m_u->logZeilen())
            QVERIFY2(!z.contains(QLatin1String("Anna")), qPrintable(z));
    }
};

QTEST_GUILESS_MAIN(TestApiWerkzeuge)
#include "test_apiwerkzeuge.moc"
