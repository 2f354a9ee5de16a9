#include "FreierPort.h"
#include "Abwarten.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "TestZertifikate.h"
#include "services/Dienste.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/NetworkErrorClassifier.h"
#include "services/network/PinnedTrustSet.h"
#include "services/network/ServerAdresse.h"
#include "services/network/TransportFehler.h"
#include "utils/Fehler.h"
#include "TransportAus.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTest>

using namespace norvana;
using namespace std::chrono_literals;
using test::TestServer;
using test::TestZertifikate;

namespace {

using norvana::test::transport;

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
} // namespace

class TestHttpClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;

    QUrl url(const QString& pfad) const { return m_server->basis().resolved(QUrl(pfad)); }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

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
        QCOMPARE(satz.namen(), (QStringList{"X1", "X2", "YE", "YR"}));
        QStringList subjekte;
        for (const QSslCertificate& c : satz.wurzeln())
            subjekte << QStringLiteral("C=%1, O=%2, CN=%3")
                            .arg(c.subjectInfo(QSslCertificate::CountryName).join(QString()),
                                 c.subjectInfo(QSslCertificate::Organization).join(QString()),
                                 c.subjectInfo(QSslCertificate::CommonName).join(QString()));
        QCOMPARE(subjekte, (QStringList{"C=US, O=Internet Security Research Group, CN=ISRG Root X1",
                                        "C=US, O=Internet Security Research Group, CN=ISRG Root X2",
                                        "C=US, O=ISRG, CN=Root YE", "C=US, O=ISRG, CN=Root YR"}));
        QCOMPARE(satz.wurzeln()[0].expiryDate().date(), QDate(2035, 6, 4));
        QCOMPARE(satz.wurzeln()[1].expiryDate().date(), QDate(2040, 9, 17));
        QCOMPARE(satz.wurzeln()[2].effectiveDate().date(), QDate(2025, 9, 3));
        QCOMPARE(satz.wurzeln()[3].expiryDate().date(), QDate(2045, 9, 2));
        // The published fingerprints: a swapped file must not slip in.
        QCOMPARE(satz.wurzeln()[2].digest(QCryptographicHash::Sha256).toHex().toUpper(),
                 QByteArray("E14FFCAD5B0025731006CAA43A121A22D8E9700F4FB9CF852F02A708AA5D5666"));
        QCOMPARE(satz.wurzeln()[3].digest(QCryptographicHash::Sha256).toHex().toUpper(),
                 QByteArray("E57B7E6F150C419102E8D5C055729FF967B9D1A829BF00CEC89CA604EBF4A86F"));
        // Exactly these files in the resource, nothing beside them.
        QCOMPARE(QDir(QStringLiteral(":/pinning")).entryList(QDir::Files, QDir::Name),
                 (QStringList{"isrg-root-x1.pem", "isrg-root-x2.pem", "isrg-root-ye.pem", "isrg-root-yr.pem"}));
        // And the pinned configuration holds these four roots and no other
        // (the development root is taken away here, cleanup() restores it).
        QVERIFY(HttpClientFactory::setzeZusatzWurzel(QSslCertificate()));
        QCOMPARE(HttpClientFactory::pinnedSslConfiguration()->caCertificates(), satz.wurzeln());
    }

    void vertrauensSatz_data()
    {
        const QByteArray x1 = datei(":/pinning/isrg-root-x1.pem");
        const QByteArray x2 = datei(":/pinning/isrg-root-x2.pem");
        const QByteArray ye = datei(":/pinning/isrg-root-ye.pem");
        const QByteArray yr = datei(":/pinning/isrg-root-yr.pem");
        const QByteArray fremd = TestZertifikate::test().ca.toPem();
        using Dateien = QList<QPair<QString, QByteArray>>;
        QTest::addColumn<Dateien>("dateien");
        QTest::addColumn<bool>("gueltig");
        QTest::addColumn<int>("anzahl");
        const Dateien alle{{"isrg-root-x1.pem", x1}, {"isrg-root-x2.pem", x2}, {"isrg-root-ye.pem", ye},
                           {"isrg-root-yr.pem", yr}};
        auto ohne = [&](int i) { Dateien d = alle; d.removeAt(i); return d; };
        auto mit = [&](int i, const QByteArray& pem) { Dateien d = alle; d[i].second = pem; return d; };
        QTest::newRow("all four") << alle << true << 4;
        QTest::newRow("a further file is ignored") << (Dateien(alle) << QPair<QString, QByteArray>{"extra.pem", fremd})
                                                   << true << 4;
        QTest::newRow("X2 missing") << ohne(1) << false << 0;
        QTest::newRow("YE missing") << ohne(2) << false << 0;
        QTest::newRow("YR missing") << ohne(3) << false << 0;
        QTest::newRow("X1 cut short") << mit(0, x1.left(x1.size() / 2)) << false << 0;
        QTest::newRow("two certificates in one file") << mit(0, x1 + x2) << false << 0;
        QTest::newRow("another root in X2's place") << mit(1, fremd) << false << 0;
        QTest::newRow("a wrong root as YE") << mit(2, x2) << false << 0;
        QTest::newRow("YE and YR swapped") << mit(3, ye) << false << 0;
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

    // A client keeps the extra root that was in force when it was made, though it reads it only
    // when its first connection asks: one set or taken away later is for later clients.
    void zusatzWurzelDesBaus()
    {
        m_server->antworte("GET", "/api/x", TestServer::Antwort::json("{}"));
        auto vertraut = HttpClientFactory::createPinnedHttpClient();
        QVERIFY(HttpClientFactory::setzeZusatzWurzel(QSslCertificate()));
        auto ohne = HttpClientFactory::createPinnedHttpClient();
        QVERIFY(test::vertraueTestAutoritaet());
        QCOMPARE(test::abwarten(vertraut->get(url("/api/x"), {})).status, 200);
        const auto f = transport(test::fehlerVon(ohne->get(url("/api/x"), {})));
        QVERIFY(f);
        QCOMPARE(f->art(), TransportFehler::Art::tls);
        QCOMPARE(m_server->anfragen().size(), 1);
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

    // The server sees exactly the caller's headers, with only Host and, for a
    // body, Content-Length added: no user agent, language or encoding of the
    // HTTP layer's own.
    void genauDieKopfzeilen_data()
    {
        QTest::addColumn<QByteArray>("methode");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<HttpKopfzeilen>("kopf");
        QTest::addColumn<QList<QByteArray>>("namen");
        const HttpKopfzeilen api{{"Content-Type", "application/json"},
                                 {"User-Agent", "NORVANA-Mitglied/1.4.2"},
                                 {"X-Device-Key", "dk"},
                                 {"Authorization", "Bearer t"}};
        QTest::newRow("API POST") << QByteArray("POST") << QByteArray("{}") << api
                                  << QList<QByteArray>{"host", "content-type", "user-agent", "x-device-key",
                                                       "authorization", "content-length"};
        QTest::newRow("API GET") << QByteArray("GET") << QByteArray() << api
                                 << QList<QByteArray>{"host", "content-type", "user-agent", "x-device-key",
                                                      "authorization"};
        QTest::newRow("HEAD without headers") << QByteArray("HEAD") << QByteArray() << HttpKopfzeilen{}
                                              << QList<QByteArray>{"host"};
        QTest::newRow("POST without body") << QByteArray("POST") << QByteArray() << HttpKopfzeilen{}
                                           << QList<QByteArray>{"host", "content-length"};
    }

    void genauDieKopfzeilen()
    {
        QFETCH(QByteArray, methode);
        QFETCH(QByteArray, body);
        QFETCH(HttpKopfzeilen, kopf);
        QFETCH(QList<QByteArray>, namen);
        m_server->antworte(QString::fromLatin1(methode), "/api/x", TestServer::Antwort::json("{}"));
        auto client = HttpClientFactory::createPinnedHttpClient();
        QCOMPARE(test::abwarten(client->send(methode, url("/api/x"), kopf, body)).status, 200);
        const auto anfragen = m_server->anfragen();
        QCOMPARE(anfragen.size(), 1);
        QCOMPARE(anfragen[0].kopfNamen(), namen);
        const QByteArray host = "127.0.0.1:" + QByteArray::number(m_server->port());
        QCOMPARE(anfragen[0].header("Host"), host);
    }

    // A header value with a line break would start a header of its own: refused, nothing sent.
    void kopfMitZeilenumbruch()
    {
        m_server->antworte("GET", "/api/x", TestServer::Antwort::json("{}"));
        auto client = HttpClientFactory::createPinnedHttpClient();
        const auto f = transport(test::fehlerVon(client->get(url("/api/x"), {{"X-Device-Key", "dk\r\nX-Admin: 1"}})));
        QVERIFY(f);
        QCOMPARE(f->art(), TransportFehler::Art::protokoll);
        QCOMPARE(m_server->verbindungen(), 0);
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
        ziel.setPort(test::freierPort());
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
        // Without the silence limit (a stream that watches its own keep-alive).
        HttpAnfrage anfrage;
        anfrage.methode = "POST";
        anfrage.url = url("/api/x");
        anfrage.body = "{}";
        anfrage.stilleLimit = 0ms;
        test::Laufend<HttpAntwort> lauf(client->send(anfrage));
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
        // System trust plus, in development builds, the extra root for the server's own address only.
        m_server->antworte("GET", "/api/x", TestServer::Antwort::json("{}"));
        TestServer anderer; // the same test authority, another port
        QVERIFY(anderer.starten());
        anderer.antworte("GET", "/api/x", TestServer::Antwort::json("{}"));
        ServerAdresse::setzeApiBasis(url("/api"));
        struct Zurueck
        {
            ~Zurueck() { ServerAdresse::setzeApiBasis(QUrl()); }
        } zurueck;
        auto client = HttpClientFactory::createDefaultHttpClient();
        QCOMPARE(test::abwarten(client->get(url("/api/x"), {})).status, 200);
        QCOMPARE(transport(test::fehlerVon(client->get(anderer.basis().resolved(QUrl("/api/x")), {})))->art(),
                 TransportFehler::Art::tls);
        QVERIFY(anderer.anfragen().isEmpty());
        m_server->setzeKette(TestZertifikate::abfaenger());
        auto zweiter = HttpClientFactory::createDefaultHttpClient();
        QCOMPARE(transport(test::fehlerVon(zweiter->get(url("/api/x"), {})))->art(), TransportFehler::Art::tls);
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "test_httpclient.moc"
