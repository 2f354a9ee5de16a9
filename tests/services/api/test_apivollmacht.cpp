#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "models/vollmacht/KkVollmachtAntwort.h"
#include "services/api/ApiVollmacht.h"

#include <QTest>

using namespace norvana;
using test::ApiAntwortArt;
using test::ApiAufruf;
using test::ApiTestUmgebung;
using test::TestServer;
using A = ApiService;

namespace {

const char* const kk = "/api/member/kk_vollmacht_anfrage.php";

// The typed reply in the shape of the reply it came from, so the rows read as the server's words.
QCoro::Task<Json> kkJson(QCoro::Task<ApiErgebnis<KkVollmachtAntwort>> t)
{
    return test::alsJson(std::move(t), [](const ApiErgebnis<KkVollmachtAntwort>& e) {
        Json j = Json::object();
        if (!e) {
            j["fehler"] = int(*e.fehler());
            return j;
        }
        j["success"] = e->erfolg;
        if (!e.meldung().isEmpty())
            j["message"] = json::s(e.meldung());
        if (e->anfrage)
            j["anfrage"] = e->anfrage->id;
        if (e->code)
            j["code"] = json::s(*e->code);
        return j;
    });
}

} // namespace

class TestApiVollmacht : public test::ApiTestFall
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void anfragen_data()
    {
        QTest::addColumn<ApiAufruf>("aufruf");
        QTest::addColumn<QByteArray>("body");
        auto zeile = [](const char* name, ApiAufruf a, const QByteArray& b) { QTest::newRow(name) << a << b; };
        const Json felder{{"a", 1}, {"id", 99}, {"schritt", "alt"}, {"action", "x"}, {"z", "y"}};
        zeile(
            "open", [](A& a) { return kkJson(a.vollmacht().kkVollmachtOffen()); }, R"({"action":"offen"})");
        zeile(
            "save", [felder](A& a) { return kkJson(a.vollmacht().kkVollmachtSpeichern(7, 2, felder)); },
            R"({"a":1,"id":7,"schritt":2,"action":"speichern","z":"y"})");
        zeile(
            "pages read", [](A& a) { return kkJson(a.vollmacht().kkVollmachtGelesen(7, 3)); },
            R"({"action":"gelesen","id":7,"seiten":3})");
        zeile(
            "finish", [](A& a) { return kkJson(a.vollmacht().kkVollmachtAbschliessen(7)); },
            R"({"action":"abschliessen","id":7})");
        zeile(
            "refuse with reasons",
            [](A& a) {
                return kkJson(a.vollmacht().kkVollmachtAblehnen(7, {"kasse", "zeit"}, "  zu lang \n"));
            },
            R"({"action":"ablehnen","id":7,"gruende":["kasse","zeit"],"grund":"zu lang"})");
        zeile(
            "refuse without reasons", [](A& a) { return kkJson(a.vollmacht().kkVollmachtAblehnen(7, {}, "   ")); },
            R"({"action":"ablehnen","id":7})");
    }
    void anfragen()
    {
        QFETCH(ApiAufruf, aufruf);
        QFETCH(QByteArray, body);
        m_u->ergebnisPruefen(aufruf, 0, R"({"success":true})");
        if (QTest::currentTestFailed())
            return;
        ApiTestUmgebung::anfragePruefen(m_u->einzigeAnfrage(), QStringLiteral("POST"), QString(kk), body);
        m_u->logPruefen({});
    }

    // What the controllers read: the request beside a yes, the reason code beside a no.
    void antwort_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::newRow("request") << QByteArray(R"({"success":true,"anfrage":{"id":41,"status":"gelesen"}})")
                                 << QByteArray(R"({"success":true,"anfrage":41})");
        QTest::newRow("request beside a no")
            << QByteArray(R"({"success":false,"anfrage":{"id":41,"status":"gelesen"}})")
            << QByteArray(R"({"success":false})");
        QTest::newRow("success as text") << QByteArray(R"({"success":"true"})") << QByteArray(R"({"success":false})");
        QTest::newRow("too late") << QByteArray(R"({"success":false,"code":"falscher_stand","message":"Zu spät"})")
                                  << QByteArray(R"({"success":false,"message":"Zu spät","code":"falscher_stand"})");
        QTest::newRow("unreadable request")
            << QByteArray(R"({"success":true,"anfrage":{"id":0}})") << QByteArray(R"({"success":true})");
    }
    void antwort()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QByteArray, erwartet);
        m_u->antworte(QString(kk), TestServer::Antwort::json(antwort));
        m_u->ergebnisPruefen([](A& a) { return kkJson(a.vollmacht().kkVollmachtAbschliessen(7)); }, 0, erwartet);
    }

    void fehler_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<qint64>("fristMs");
        QTest::addColumn<QByteArray>("erwartet");
        QTest::addColumn<QString>("log");
        using U = ApiTestUmgebung;
        const QByteArray gescheitert = R"({"success":false,"message":"KK-Vollmacht failed"})";
        const QString log = QStringLiteral("[W] [KK_VOLLMACHT] KK-Vollmacht (offen): ");
        QTest::newRow("array") << U::antwort(ApiAntwortArt::jsonArray) << qint64(0)
                               << QByteArray(R"({"success":false,"message":"Unerwartete Antwort"})") << QString();
        QTest::newRow("HTML") << U::antwort(ApiAntwortArt::html200) << qint64(0) << gescheitert
                              << log + QStringLiteral("FormatFehler");
        QTest::newRow("409 object as it came") << U::antwort(ApiAntwortArt::json409) << qint64(0)
                                               << QByteArray(R"({"success":false,"message":"Konflikt"})") << QString();
        QTest::newRow("500 HTML") << U::antwort(ApiAntwortArt::html500) << qint64(0) << gescheitert
                                  << log + QStringLiteral("FormatFehler");
        QTest::newRow("time-out") << U::antwort(ApiAntwortArt::haengen) << qint64(30000) << gescheitert
                                  << log + QStringLiteral("ZeitUeberschreitung");
    }
    void fehler()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(qint64, fristMs);
        QFETCH(QByteArray, erwartet);
        QFETCH(QString, log);
        m_u->antworte(QString(kk), antwort);
        m_u->ergebnisPruefen([](A& a) { return kkJson(a.vollmacht().kkVollmachtOffen()); }, fristMs, erwartet);
        if (QTest::currentTestFailed())
            return;
        m_u->logPruefen(log);
        // Only the type: the line ends there.
        for (const QString& z : m_u->logZeilen())
            if (!log.isEmpty() && z.startsWith(log))
                QVERIFY2(!z.mid(log.size()).contains(QLatin1Char(' ')), qPrintable(z));
    }
};

QTEST_GUILESS_MAIN(TestApiVollmacht)
#include "services/Dienste.h"
#include "test_apivollmacht.moc"
