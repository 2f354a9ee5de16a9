#include "Abwarten.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;
using namespace std::chrono_literals;
using test::TestServer;

class TestEigenerAbruf : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;

    QUrl url(const QString& pfad) const { return m_server->basis().resolved(QUrl(pfad)); }

private slots:
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
    }

    void cleanup() { m_server.reset(); }

    // The headers reach the server in their one order; the key header only
    // with a key, or empty where the endpoint expects it.
    void kopf_data()
    {
        QTest::addColumn<bool>("json");
        QTest::addColumn<bool>("token");
        QTest::addColumn<bool>("schluessel");
        QTest::addColumn<bool>("auchLeer");
        QTest::addColumn<QByteArray>("namen");
        QTest::newRow("all") << true << true << true << false
                             << QByteArray("content-type,user-agent,authorization,x-device-key");
        QTest::newRow("no body") << false << false << true << false << QByteArray("user-agent,x-device-key");
        QTest::newRow("no key") << true << true << false << false
                                << QByteArray("content-type,user-agent,authorization");
        QTest::newRow("no key, header anyway") << true << false << false << true
                                               << QByteArray("content-type,user-agent,x-device-key");
    }

    void kopf()
    {
        QFETCH(bool, json);
        QFETCH(bool, token);
        QFETCH(bool, schluessel);
        QFETCH(bool, auchLeer);
        QFETCH(QByteArray, namen);
        m_server->antworte("POST", "/api/x", TestServer::Antwort::json(R"({"success":true})"));
        eigenerAbruf::Kopf k{.userAgent = QByteArrayLiteral("Dienst/2.0"), .jsonInhalt = json,
                             .schluesselAuchLeer = auchLeer};
        if (token)
            k.token = QStringLiteral("zugang-1");
        if (schluessel)
            k.geraeteSchluessel = QStringLiteral("geraet-1");
        auto client = HttpClientFactory::createPinnedHttpClient();
        test::abwarten(client->post(url("/api/x"), eigenerAbruf::kopfzeilen(k), "{}", 10s));
        const QList<TestServer::Anfrage> anfragen = m_server->anfragenAn("/api/x");
        QCOMPARE(anfragen.size(), 1);
        QList<QByteArray> gesendet;
        for (const QByteArray& n : anfragen[0].kopfNamen())
            if (QList<QByteArray>{"content-type", "user-agent", "authorization", "x-device-key"}.contains(n))
                gesendet << n;
        QCOMPARE(gesendet, namen.split(','));
        QCOMPARE(anfragen[0].header("User-Agent"), QByteArray("Dienst/2.0"));
        if (token)
            QCOMPARE(anfragen[0].header("Authorization"), QByteArray("Bearer zugang-1"));
        if (schluessel || auchLeer)
            QCOMPARE(anfragen[0].header("X-Device-Key"), schluessel ? QByteArray("geraet-1") : QByteArray());
    }

    // Status check, the one reader and the caller's log line.
    void lesen_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<bool>("statusOk");
        QTest::addColumn<bool>("json");
        QTest::addColumn<bool>("erfolg");
        QTest::addColumn<QString>("log");
        QTest::newRow("success") << TestServer::Antwort::json(R"({"success":true,"n":1})") << true << true << true
                                 << "";
        QTest::newRow("success false") << TestServer::Antwort::json(R"({"success":false})") << true << true << false
                                       << "";
        QTest::newRow("success as text") << TestServer::Antwort::json(R"({"success":"true"})") << true << true
                                         << false << "";
        QTest::newRow("array") << TestServer::Antwort::json(R"([{"success":true}])") << true << true << false << "";
        QTest::newRow("HTML page") << TestServer::Antwort::mitTyp(200, "text/html", "<p>x</p>") << true << false
                                   << false << "";
        QTest::newRow("too deep") << TestServer::Antwort::json(QByteArray(5000, '[') + QByteArray(5000, ']'))
                                  << true << false << false << "";
        QTest::newRow("500") << TestServer::Antwort::json(R"({"success":true})", 500) << false << false << false
                             << "Probe: HTTP 500";
    }

    void lesen()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(bool, statusOk);
        QFETCH(bool, json);
        QFETCH(bool, erfolg);
        QFETCH(QString, log);
        m_server->antworte("GET", "/api/y", antwort);
        auto client = HttpClientFactory::createPinnedHttpClient();
        const HttpAntwort roh = test::abwarten(client->get(url("/api/y"), {}, 10s));
        QStringList zeilen;
        const eigenerAbruf::Antwort a = eigenerAbruf::lesen(roh, QStringLiteral("Probe"),
                                                            [&](const QString& z) { zeilen << z; });
        QCOMPARE(a.statusOk, statusOk);
        QCOMPARE(a.json.has_value(), json);
        QCOMPARE(a.erfolg(), erfolg);
        QCOMPARE(zeilen.join(QLatin1Char('|')), log);
        QVERIFY(a.objekt().is_object());
        if (erfolg)
            QCOMPARE(json::ganzzahl(a.objekt(), "n"), std::optional<qint64>(1));
    }
};

QTEST_MAIN(TestEigenerAbruf)
#include "test_eigenerabruf.moc"
