#include "Abwarten.h"
#include "ApiTestFall.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/telemetry/LogServerAnbindung.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

// The member's "send logs" through the program's REST client: what the server
// answers decides what the logger says and returns.
class TestLogVersand : public ApiTestFall
{
    Q_OBJECT

    std::unique_ptr<LoggerService> logger()
    {
        auto log = std::make_unique<LoggerService>(std::make_unique<LogServerAnbindung>());
        log->setzeVersand(&m_u->api());
        return log;
    }

private slots:
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void senden_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<bool>("gesendet");
        QTest::addColumn<QString>("zeile");
        const auto j = [](const char* body) { return TestServer::Antwort::json(body); };
        QTest::newRow("stored") << j(R"({"success":true})") << true << "Logs pushed to server (2 entries)";
        QTest::newRow("refused with its reason")
            << j(R"({"success":false,"message":"Speicher voll"})") << false << "Failed to push logs: Speicher voll";
        QTest::newRow("refused without a reason") << j(R"({"success":false})") << false << "Failed to push logs: null";
        QTest::newRow("success as text is no success")
            << j(R"({"success":"true"})") << false << "Failed to push logs: null";
        QTest::newRow("server error page") << TestServer::Antwort::mitTyp(500, "text/html", "<h1>Fehler</h1>") << false
                                           << "Failed to push logs: Push logs failed";
    }

    void senden()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(bool, gesendet);
        QFETCH(QString, zeile);
        m_u->antworte(QStringLiteral("/api/logs/store.php"), antwort);
        const auto log = logger();
        log->info(QStringLiteral("T"), QStringLiteral("eins"));
        log->info(QStringLiteral("T"), QStringLiteral("zwei"));
        QCOMPARE(abwarten(log->pushToServer(QStringLiteral("M10001"))), gesendet);
        QCOMPARE(log->eintraege().last().message(), zeile);
        const Json body = *json::parsen(m_u->einzigeAnfrage().body);
        QCOMPARE(body["mitgliedernummer"], Json("M10001"));
        QCOMPARE(body["logs"].size(), 2u);
        QCOMPARE(body["logs"][1]["message"], Json("zwei"));
    }
};

QTEST_GUILESS_MAIN(TestLogVersand)
#include "test_logversand.moc"
