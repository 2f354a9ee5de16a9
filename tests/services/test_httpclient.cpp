#include "Abwarten.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "TestZertifikate.h"
#include "services/HttpClientFactory.h"
#include "services/NetworkErrorClassifier.h"
#include "services/PinnedTrustSet.h"
#include "services/TransportFehler.h"
#include "utils/Fehler.h"

#include <QFile>
#include <QTcpServer>
#include <QtTest>

using namespace norvana;
using namespace std::chrono_literals;
using test::TestServer;
using test::TestZertifikate;

namespace {

std::optional<TransportFehler> transport(std::exception_ptr e)
{
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const TransportFehler& f) {
        return f;
    } catch (...) {
    }
    return std::nullopt;
}

bool istZeit(std::exception_ptr e)
{
    return istZeitUeberschreitung(e);
}

QByteArray datei(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A port on which nothing listens.
quint16 freierPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace

class TestHttpClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;

    QUrl url(const QString& pfad) const { return m_server->basis().resolved(QUrl(pfad)); }

private slots:
    void initTestCase()
    {
        if (!test::vertraueTestAutoritaet())
            QSKIP("needs a development build (NORVANA_DEV_TRUST)");
    }

    void init()
    {
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
    }

    void cleanup()
    {
        m_server.reset();
        QVERIFY(test::vertraueTestAutoritaet());
    }

    void eingebauteWurzeln()
    {
        const PinnedTrustSet& satz = PinnedTrustSet::eingebaut();
        QVERIFY2(satz.gueltig(), qPrintable(satz.fehler()));
        QCOMPARE(satz.namen().mid(0, 2), (QStringList{"X1", "X2"}));
        QCOMPARE(satz.wurzeln()[0].subjectInfo(QSslCertificate::CommonName), QStringList{"ISRG Root X1"});
        QCOMPARE(satz.wurzeln()[1].subjectInfo(QSslCertificate::CommonName), QStringList{"ISRG Root X2"});
        QCOMPARE(satz.wurzeln()[0].expiryDate().date(), QDate(2035, 6, 4));
        QCOMPARE(satz.wurzeln()[1].expiryDate().date(), QDate(2040, 9, 17));
    }

    void vertrauensSatz_data()
    {
        const QByteArray x1 = datei(":/pinning/isrg-root-x1.pem");
        const QByteArray x2 = datei(":/pinning/isrg-root-x2.pem");
        const QByteArray fremd = TestZertifikate::test().ca.toPem();
        using Dateien = QList<QPair<QString, QByteArray>>;
        QTest::addColumn<Dateien>("dateien");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<int>("anzahl");
        QTest::newRow("X1 and X2") << Dateien{{"isrg-root-x1.pem", x1}, {"isrg-root-x2.pem", x2}} << true << 2;
        QTest::newRow("X2 missing") << Dateien{{"isrg-root-x1.pem", x1}} << false << 0;
        QTest::newRow("X1 cut short") << Dateien{{"isrg-root-x1.pem", x1.left(x1.size() / 2)}, {"isrg-root-x2.pem", x2}}
                                      << false << 0;
        QTest::newRow("two certificates in one file")
            << Dateien{{"isrg-root-x1.pem", x1 + x2}, {"isrg-root-x2.pem", x2}} << false << 0;
        QTest::newRow("another root in X2's place")
            << Dateien{{"isrg-root-x1.pem", x1}, {"isrg-root-x2.pem", fremd}} << false << 0;
        QTest::newRow("a wrong root as YE")
            << Dateien{{"isrg-root-x1.pem", x1}, {"isrg-root-x2.pem", x2}, {"isrg-root-ye.pem", x2}} << false << 0;
    }

    void vertrauensSatz()
    {
        using Dateien = QList<QPair<QString, QByteArray>>;
        QFETCH(Dateien, dateien);
        QFETCH(bool, gueltig);
        QFETCH(int, anzahl);
        const PinnedTrustSet satz = PinnedTrustSet::aus(dateien);
        QCOMPARE(satz.gueltig(), gueltig);
        QCOMPARE(satz.wurzeln().size(), anzahl);
        QCOMPARE(satz.fehler().isEmpty(), gueltig);
    }

    // The test authority is not one of the pinned roots: without the extra
    // development root the server is refused, and the system store is never asked.
    void nurGepinnteWurzeln()
    {
        m_server->antworte("GET", "/api/x", TestServer::Antwort::json("{}"));
        QVERIFY(HttpClientFactory::setzeZusatzWurzel(QSslCertificate()));
        auto client = HttpClientFactory::createPinnedHttpClient();
        const auto f = transport(test::fehlerVon(client->get(url("/api/x"), {})));
        QVERIFY(f);
        QCOMPARE(f->art(), TransportFehler::Art::tls);
        QCOMPARE(f->kategorie(), NetworkErrorCategory::tlsInterception);
        QVERIFY(m_server->anfragen().isEmpty());

        QVERIFY(test::vertraueTestAutoritaet());
        auto vertraut = HttpClientFactory::createPinnedHttpClient();
        QCOMPARE(test::abwarten(vertraut->get(url("/api/x"), {})).status, 200);
    }

    void abfaenger()
    {
        m_server->setzeKette(TestZertifikate::abfaenger());
        m_server->antworte("GET", "/api/x", TestServer::Antwort::json("{}"));
        auto client = HttpClientFactory::createPinnedHttpClient();
        const std::exception_ptr e = test::fehlerVon(client->get(url("/api/x"), {}));
        const auto f = transport(e);
        QVERIFY(f);
        QCOMPARE(f->art(), TransportFehler::Art::tls);
        QVERIFY(NetworkErrorClassifier::isSystemic(e));
        QCOMPARE(NetworkErrorClassifier::categorize(e), NetworkErrorCategory::tlsInterception);
        QVERIFY(m_server->anfragen().isEmpty());
    }

    void ohneVertrauenssatzKeineVerbindung()
    {
        auto client = HttpClientFactory::createPinnedHttpClient(PinnedTrustSet::aus({}), 15s, 15s);
        const auto f = transport(test::fehlerVon(client->get(url("/api/x"), {})));
        QVERIFY(f);
        QCOMPARE(f->art(), TransportFehler::Art::tls);
        QCOMPARE(m_server->verbindungen(), 0);
    }

    void antwort()
    {
        TestServer::Antwort a = TestServer::Antwort::json(R"({"ok":true})", 201);
        a.headers.append(qMakePair(QByteArray("X-Eins"), QByteArray("1")));
        m_server->antworte("POST", "/api/x", a);
        auto client = HttpClientFactory::createPinnedHttpClient();
        const HttpAntwort r = test::abwarten(client->post(
            url("/api/x?a=1"), {{"Content-Type", "application/json"}, {"User-Agent", "NORVANA-Mitglied/1.0"}},
            R"({"k":"ä"})"));
        QCOMPARE(r.status, 201);
        QCOMPARE(r.body, QByteArray(R"({"ok":true})"));
        QCOMPARE(r.header("x-eins"), QByteArray("1"));
        QCOMPARE(r.header("CONTENT-TYPE"), QByteArray("application/json"));

        const auto anfragen = m_server->anfragen();
        QCOMPARE(anfragen.size(), 1);
        QCOMPARE(anfragen[0].methode, QStringLiteral("POST"));
        QCOMPARE(anfragen[0].query.queryItemValue("a"), QStringLiteral("1"));
        QCOMPARE(anfragen[0].body, QByteArray(R"({"k":"ä"})"));
        QCOMPARE(anfragen[0].header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(anfragen[0].header("User-Agent"), QByteArray("NORVANA-Mitglied/1.0"));
        QVERIFY(anfragen[0].header("Authorization").isEmpty());
        QVERIFY(anfragen[0].header("Cookie").isEmpty());
    }

    void statusIstAntwort_data()
    {
        QTest::addColumn<int>("status");
        for (int s : {204, 302, 401, 403, 404, 500, 503})
            QTest::newRow(qPrintable(QString::number(s))) << s;
    }

    void statusIstAntwort()
    {
        QFETCH(int, status);
        TestServer::Antwort a = TestServer::Antwort::json(status == 204 ? QByteArray() : QByteArray("<html>x</html>"), status);
        if (status == 302)
            a.headers.append(qMakePair(QByteArray("Location"), QByteArray("/woanders")));
        m_server->antworte("POST", "/api/x", a);
        auto client = HttpClientFactory::createPinnedHttpClient();
        const HttpAntwort r = test::abwarten(client->post(url("/api/x"), {}, "{}"));
        QCOMPARE(r.status, status);
        QCOMPARE(m_server->anfragen().size(), 1);
    }

    void weiterleitungsSchleife()
    {
        m_server->antworteMit("GET", "/api/kreis", [](const TestServer::Anfrage&) {
            TestServer::Antwort a;
            a.status = 302;
            a.headers = {{"Location", "/api/kreis"}};
            return a;
        });
        auto client = HttpClientFactory::createPinnedHttpClient();
        const std::exception_ptr e = test::fehlerVon(client->get(url("/api/kreis"), {}));
        const auto f = transport(e);
        QVERIFY(f);
        QCOMPARE(f->art(), TransportFehler::Art::protokoll);
        QVERIFY(NetworkErrorClassifier::isTransient(e));
        QCOMPARE(NetworkErrorClassifier::categorize(e), NetworkErrorCategory::unknown);
        QCOMPARE(m_server->anfragen().size(), 6); // the request and 5 redirects
    }

    void verbindungAbgelehnt()
    {
        auto client = HttpClientFactory::createPinnedHttpClient();
        QUrl ziel(QStringLiteral("https://127.0.0.1/api/x"));
        ziel.setPort(freierPort());
        const std::exception_ptr e = test::fehlerVon(client->get(ziel, {}));
        const auto f = transport(e);
        QVERIFY(f);
        QCOMPARE(f->art(), TransportFehler::Art::verbindung);
        QVERIFY(f->text().contains("Connection refused"));
        QVERIFY(NetworkErrorClassifier::isTransient(e));
        QCOMPARE(f->kategorie(), NetworkErrorCategory::connectionRefused);
    }

    // A peer that takes the connection but never completes the handshake:
    // the client's own connection time-out ends it, as a socket error.
    void eigeneVerbindungsZeit()
    {
        test::FakeUhr uhr;
        QTcpServer stumm;
        QVERIFY(stumm.listen(QHostAddress::LocalHost, 0));
        auto client = HttpClientFactory::createPinnedHttpClient(15s, 15s);
        QUrl ziel(QStringLiteral("https://127.0.0.1/api/x"));
        ziel.setPort(stumm.serverPort());
        test::Laufend<HttpAntwort> lauf(client->get(ziel, {}));
        QVERIFY(test::bisWahr([&] { return stumm.hasPendingConnections(); }));
        uhr.vorspulen(14999);
        QVERIFY(!lauf.fertig());
        uhr.vorspulen(1);
        QVERIFY(lauf.abwarten());
        const auto f = transport(lauf.fehler());
        QVERIFY(f);
        QCOMPARE(f->art(), TransportFehler::Art::verbindung);
        QCOMPARE(f->kategorie(), NetworkErrorCategory::timeout);
        QVERIFY(NetworkErrorClassifier::isTransient(lauf.fehler()));
    }

    // Once connected there is no limit but the caller's.
    void aufruferFrist()
    {
        test::FakeUhr uhr;
        TestServer::Antwort a;
        a.haengen = true;
        m_server->antworte("POST", "/api/x", a);
        auto client = HttpClientFactory::createPinnedHttpClient();
        test::Laufend<HttpAntwort> lauf(client->post(url("/api/x"), {}, "{}", 5s));
        QVERIFY(test::bisWahr([&] { return m_server->anfragen().size() == 1; }));
        uhr.vorspulen(4999);
        QVERIFY(!lauf.fertig());
        uhr.vorspulen(1);
        QVERIFY(lauf.abwarten());
        QVERIFY(istZeit(lauf.fehler()));
        QVERIFY(!transport(lauf.fehler()));
        QVERIFY(fehlerText(lauf.fehler()).contains("TimeoutException after 0:00:05.000000"));
    }

    void ohneFristWartetSieAuf()
    {
        test::FakeUhr uhr;
        TestServer::Antwort a;
        a.haengen = true;
        m_server->antworte("POST", "/api/x", a);
        auto client = HttpClientFactory::createPinnedHttpClient();
        test::Laufend<HttpAntwort> lauf(client->post(url("/api/x"), {}, "{}"));
        QVERIFY(test::bisWahr([&] { return m_server->anfragen().size() == 1; }));
        uhr.vorspulen(10 * 60000);
        QVERIFY(!lauf.fertig());
        client->close();
        QVERIFY(lauf.abwarten());
        const auto f = transport(lauf.fehler());
        QVERIFY(f);
        QCOMPARE(f->art(), TransportFehler::Art::abgebrochen);
        // A closed client sends nothing more.
        const auto danach = transport(test::fehlerVon(client->get(url("/api/x"), {})));
        QVERIFY(danach);
        QCOMPARE(danach->art(), TransportFehler::Art::abgebrochen);
        QCOMPARE(m_server->anfragen().size(), 1);
    }

    void kopfUndKoerper()
    {
        test::FakeUhr uhr;
        TestServer::Antwort a = TestServer::Antwort::json(QByteArray(2000, 'x'));
        a.frueSchliessen = true;
        m_server->antworte("GET", "/api/halb", a);
        auto client = HttpClientFactory::createPinnedHttpClient();
        HttpAnfrage anfrage;
        anfrage.url = url("/api/halb");
        // The head arrives; the body breaks off.
        std::unique_ptr<HttpAntwortStrom> strom = test::abwarten(client->kopfHolen(anfrage, 3s));
        QCOMPARE(strom->status(), 200);
        const auto f = transport(test::fehlerVon(strom->koerper(3s)));
        QVERIFY(f);
        QCOMPARE(f->art(), TransportFehler::Art::verbindung);
    }

    // Kept-alive connections are reused, and closed after the idle time-out.
    void leerlauf()
    {
        test::FakeUhr uhr;
        m_server->antworte("GET", "/api/x", TestServer::Antwort::json("{}"));
        auto client = HttpClientFactory::createPinnedHttpClient(15s, 15s);
        QCOMPARE(test::abwarten(client->get(url("/api/x"), {})).status, 200);
        uhr.vorspulen(14999);
        QCOMPARE(test::abwarten(client->get(url("/api/x"), {})).status, 200);
        QCOMPARE(m_server->verbindungen(), 1);
        uhr.vorspulen(15000);
        QCOMPARE(test::abwarten(client->get(url("/api/x"), {})).status, 200);
        QCOMPARE(m_server->verbindungen(), 2);
    }

    void standardClient()
    {
        // System trust plus, in development builds, the extra root.
        m_server->antworte("GET", "/api/x", TestServer::Antwort::json("{}"));
        auto client = HttpClientFactory::createDefaultHttpClient();
        QCOMPARE(test::abwarten(client->get(url("/api/x"), {})).status, 200);
        m_server->setzeKette(TestZertifikate::abfaenger());
        auto zweiter = HttpClientFactory::createDefaultHttpClient();
        QCOMPARE(transport(test::fehlerVon(zweiter->get(url("/api/x"), {})))->art(), TransportFehler::Art::tls);
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "test_httpclient.moc"
