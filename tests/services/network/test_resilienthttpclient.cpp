#include "Abwarten.h"
#include "FakeKonnektivitaet.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "TestZertifikate.h"
#include "services/Dienste.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/HttpBeobachter.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/NetworkResilience.h"
#include "services/network/ResilientHttpClient.h"
#include "services/network/TransportFehler.h"
#include "services/platform/Plattform.h"
#include "utils/Fehler.h"

#include <QTcpServer>
#include <QTest>

using namespace norvana;
using namespace std::chrono_literals;
using test::TestServer;

namespace {

quint16 freierPortResilienthttpclient()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

template <typename E>
bool ist(std::exception_ptr e)
{
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const E&) {
        return true;
    } catch (...) {
    }
    return false;
}

// Writes down what the client tells its observers.
struct Mitschrift final : AnfrageBeobachter, VerbindungsBeobachter
{
    QList<NetworkSource> gesendet;
    QList<std::exception_ptr> gescheitert;
    void anfrageGesendet(NetworkSource quelle) override { gesendet << quelle; }
    void anfrageGescheitert(std::exception_ptr fehler) override { gescheitert << fehler; }
};

} // namespace

class TestResilientHttpClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<ResilientHttpClient> m_client;
    QList<CircuitBreakerEvent> m_events;
    QUrl m_tot;

    QUrl url(const QString& pfad) const { return m_server->basis().resolved(QUrl(pfad)); }

    // One request to a port where nothing listens: "connection refused".
    std::exception_ptr abgewiesen() { return test::fehlerVon(m_client->get(m_tot, {})); }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        m_server->antworte("GET", "/api/ok", TestServer::Antwort::json(R"({"success":true})"));
        m_server->antworte("GET", "/api/kaputt", TestServer::Antwort::json("<html>Fehler</html>", 500));
        m_breaker = std::make_unique<CircuitBreaker>();
        m_client = std::make_unique<ResilientHttpClient>(HttpClientFactory::createPinnedHttpClient(), m_breaker.get());
        m_events.clear();
        connect(m_breaker.get(), &CircuitBreaker::events, this, [this](const CircuitBreakerEvent& e) { m_events << e; });
        m_tot = QUrl(QStringLiteral("https://127.0.0.1/api/ok"));
        m_tot.setPort(freierPortResilienthttpclient());
    }

    void cleanup()
    {
        m_client.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
    }

    // The server reads the request and hangs up: the request arrived once and
    // the caller gets the closed connection as its error, also on a reused
    // connection.
    void aufgelegtEinmal_data()
    {
        QTest::addColumn<QString>("methode");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<bool>("wiederverwendet");
        QTest::newRow("device registration") << "POST" << "/api/device/register.php" << false;
        QTest::newRow("sign-in request") << "POST" << "/api/auth/login_request.php" << false;
        QTest::newRow("approval poll") << "POST" << "/api/auth/check_approval.php" << false;
        QTest::newRow("approval poll, kept-alive connection") << "POST" << "/api/auth/check_approval.php" << true;
        QTest::newRow("GET") << "GET" << "/api/auth/my_devices.php" << false;
    }

    void aufgelegtEinmal()
    {
        QFETCH(QString, methode);
        QFETCH(QString, pfad);
        QFETCH(bool, wiederverwendet);
        if (wiederverwendet)
            QCOMPARE(test::abwarten(m_client->get(url("/api/ok"), {})).status, 200);
        TestServer::Antwort a;
        a.auflegen = true;
        m_server->antworte(methode, pfad, a);
        m_server->leeren();
        const QByteArray body = methode == "POST" ? QByteArray(R"({"device_id":"WIN_1"})") : QByteArray();
        const std::exception_ptr e = test::fehlerVon(
            m_client->send(methode.toLatin1(), url(pfad), {{"Content-Type", "application/json"}}, body));
        std::optional<TransportFehler> f;
        try {
            std::rethrow_exception(e);
        } catch (const TransportFehler& t) {
            f = t;
        } catch (...) {
        }
        QVERIFY(f);
        QCOMPARE(f->art(), TransportFehler::Art::verbindung);
        QVERIFY2(f->text().contains(QStringLiteral("closed")), qPrintable(f->text()));
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(m_server->anfragenAn(pfad).size(), 1);
        QCOMPARE(m_server->anfragen().size(), 1);
        QCOMPARE(m_server->verbindungen(), 1);
    }

    // A kept-alive connection that the server closed without reading the
    // request (its idle close crossing the request): a GET is safe to send
    // again and goes out once more on a new connection, never a third time.
    void aufgelegtWiederholt_data()
    {
        QTest::addColumn<int>("auflegen");
        QTest::addColumn<bool>("beantwortet");
        QTest::newRow("hung up once") << 1 << true;
        QTest::newRow("hung up twice") << 2 << false;
    }

    void aufgelegtWiederholt()
    {
        QFETCH(int, auflegen);
        QFETCH(bool, beantwortet);
        QCOMPARE(test::abwarten(m_client->get(url("/api/ok"), {})).status, 200);
        TestServer::Antwort weg;
        weg.auflegen = true;
        QList<TestServer::Antwort> folge(auflegen, weg);
        folge << TestServer::Antwort::json(R"({"ok":true})");
        const QString pfad = QStringLiteral("/api/auth/my_devices.php");
        m_server->antworteFolge("GET", pfad, folge);
        m_server->leeren();
        const std::exception_ptr e = test::fehlerVon(m_client->get(url(pfad), {}));
        QCOMPARE(!e, beantwortet);
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(m_server->anfragenAn(pfad).size(), 2);
        QCOMPARE(m_server->verbindungen(), 2);
    }

    void dreiAbgewiesenOeffnen()
    {
        QVERIFY(ist<TransportFehler>(abgewiesen()));
        QVERIFY(ist<TransportFehler>(abgewiesen()));
        QCOMPARE(m_breaker->state(), CircuitState::closed);
        QVERIFY(ist<TransportFehler>(abgewiesen()));
        const QDateTime dritter = Uhr::jetzt();
        QCOMPARE(m_breaker->state(), CircuitState::open);
        QCOMPARE(m_events.size(), 1);
        QCOMPARE(m_events[0].category, NetworkErrorCategory::connectionRefused);

        // The fourth is refused at once and nothing reaches the server.
        const std::exception_ptr e = test::fehlerVon(m_client->get(url("/api/ok"), {}));
        try {
            std::rethrow_exception(e);
        } catch (const CircuitBreakerOpenException& offen) {
            QCOMPARE(offen.retryAfter(), dritter.addSecs(60));
        } catch (...) {
            QFAIL("expected CircuitBreakerOpenException");
        }
        QCOMPARE(m_server->verbindungen(), 0);
        QVERIFY(m_server->anfragen().isEmpty());
    }

    void offenZeiten()
    {
        for (int i = 0; i < 3; ++i)
            abgewiesen();
        const QList<int> erwartet = {60, 120, 240, 480, 600, 600};
        for (int i = 0; i < erwartet.size(); ++i) {
            QCOMPARE(m_breaker->state(), CircuitState::open);
            QCOMPARE(*m_breaker->openUntil(), Uhr::jetzt().addSecs(erwartet[i]));
            m_uhr->vorspulen(erwartet[i] * 1000LL - 1);
            QVERIFY(ist<CircuitBreakerOpenException>(abgewiesen()));
            m_uhr->vorspulen(1);
            QCOMPARE(m_breaker->state(), CircuitState::halfOpen);
            // The half-open probe goes out and fails again.
            QVERIFY(ist<TransportFehler>(abgewiesen()));
        }
        QCOMPARE(m_breaker->tripCount(), 7);
    }

    void status500IstErfolg()
    {
        abgewiesen();
        abgewiesen();
        const HttpAntwort r = test::abwarten(m_client->get(url("/api/kaputt"), {}));
        QCOMPARE(r.status, 500);
        QCOMPARE(m_breaker->transientFailures(), 0);
        abgewiesen();
        abgewiesen();
        QCOMPARE(m_breaker->state(), CircuitState::closed);
    }

    void halbOffenErfolgSchliesst()
    {
        for (int i = 0; i < 3; ++i)
            abgewiesen();
        m_uhr->vorspulen(60000);
        QCOMPARE(test::abwarten(m_client->get(url("/api/kaputt"), {})).status, 500);
        QCOMPARE(m_breaker->state(), CircuitState::closed);
        QCOMPARE(m_events.last().state, CircuitState::closed);
        QCOMPARE(m_server->anfragen().size(), 1);
    }

    void abfaengerOeffnetBeimErsten()
    {
        m_server->setzeKette(test::TestZertifikate::abfaenger());
        const std::exception_ptr e = test::fehlerVon(m_client->get(url("/api/ok"), {}));
        QVERIFY(ist<TransportFehler>(e));
        QCOMPARE(m_breaker->state(), CircuitState::open);
        QCOMPARE(m_breaker->systemicFailures(), 1);
        QCOMPARE(m_events.size(), 1);
        QCOMPARE(m_events[0].state, CircuitState::open);
        QCOMPARE(m_events[0].category, NetworkErrorCategory::tlsInterception);
        QVERIFY(m_events[0].error == e);
        QCOMPARE(*m_breaker->openUntil(), Uhr::jetzt().addSecs(60));
    }

    // The breaker sees the head arrive; a body that breaks off afterwards is the caller's.
    void koerperFehlerNichtGezaehlt()
    {
        TestServer::Antwort a = TestServer::Antwort::json(QByteArray(2000, 'x'));
        a.frueSchliessen = true;
        m_server->antworte("GET", "/api/halb", a);
        abgewiesen();
        abgewiesen();
        QVERIFY(ist<TransportFehler>(test::fehlerVon(m_client->get(url("/api/halb"), {}))));
        QCOMPARE(m_breaker->transientFailures(), 0);
        QCOMPARE(m_breaker->state(), CircuitState::closed);
    }

    void aufruferFristNichtGezaehlt()
    {
        TestServer::Antwort a;
        a.haengen = true;
        m_server->antworte("GET", "/api/haengt", a);
        abgewiesen();
        abgewiesen();
        test::Laufend<HttpAntwort> lauf(m_client->get(url("/api/haengt"), {}, 10s));
        QVERIFY(test::bisWahr([&] { return m_server->anfragen().size() == 1; }));
        m_uhr->vorspulen(10000);
        QVERIFY(lauf.abwarten());
        QVERIFY(istZeitUeberschreitung(lauf.fehler()));
        QCOMPARE(m_breaker->transientFailures(), 2);
        QCOMPARE(m_breaker->state(), CircuitState::closed);
    }

    // Every request is told to the counter under the ambient purpose, also one
    // the open breaker refuses; a failure before the answer is told to the
    // connection observer unless it is the caller's own time limit.
    void beobachter_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<bool>("gescheitert");
        QTest::newRow("answer") << "ok" << false;
        QTest::newRow("server error") << "kaputt" << false;
        QTest::newRow("nobody listening") << "tot" << true;
        QTest::newRow("breaker open") << "offen" << true;
        QTest::newRow("caller's time limit") << "frist" << false;
    }

    void beobachter()
    {
        QFETCH(QString, fall);
        QFETCH(bool, gescheitert);
        if (fall == "offen") {
            for (int i = 0; i < 3; ++i)
                abgewiesen();
            QCOMPARE(m_breaker->state(), CircuitState::open);
        }
        TestServer::Antwort haengt;
        haengt.haengen = true;
        m_server->antworte("GET", "/api/haengt", haengt);
        Mitschrift mitschrift;
        ResilientHttpClient client(HttpClientFactory::createPinnedHttpClient(), m_breaker.get(), &mitschrift,
                                   &mitschrift);

        const auto vorher = setzeUmgebendeQuelle(NetworkSource::ticketPoll);
        test::Laufend<HttpAntwort> lauf(fall == "frist" ? client.get(url("/api/haengt"), {}, 10s)
                                        : fall == "tot" ? client.get(m_tot, {})
                                        : fall == "kaputt" ? client.get(url("/api/kaputt"), {})
                                                           : client.get(url("/api/ok"), {}));
        setzeUmgebendeQuelle(vorher);
        if (fall == "frist") {
            QVERIFY(test::bisWahr([&] { return m_server->anfragen().size() == 1; }));
            m_uhr->vorspulen(10000);
        }
        QVERIFY(lauf.abwarten());

        QCOMPARE(mitschrift.gesendet, QList<NetworkSource>{NetworkSource::ticketPoll});
        QCOMPARE(mitschrift.gescheitert.size(), gescheitert ? 1 : 0);
        if (gescheitert)
            QCOMPARE(mitschrift.gescheitert.first(), lauf.fehler());
        if (fall == "offen")
            QVERIFY(ist<CircuitBreakerOpenException>(lauf.fehler()));
    }

    // Switching from Wi-Fi to Ethernet ends the open time; the same set in another order does not.
    void netzwechsel()
    {
        auto konnektivitaet = std::make_shared<test::FakeKonnektivitaet>();
        konnektivitaet->aktuell = {"wifi", "vpn"};
        Plattform::setze<Konnektivitaet>(konnektivitaet);
        NetworkResilience resilienz;
        ResilientHttpClient client(HttpClientFactory::createPinnedHttpClient(), &resilienz.breaker());
        test::abwarten(resilienz.starten());
        QCOMPARE(*resilienz.lastConnectivity(), (QStringList{"wifi", "vpn"}));

        QUrl tot = m_tot;
        for (int i = 0; i < 3; ++i)
            test::fehlerVon(client.get(tot, {}));
        QCOMPARE(resilienz.breaker().state(), CircuitState::open);

        konnektivitaet->setzen({"vpn", "wifi"});
        QCOMPARE(resilienz.breaker().state(), CircuitState::open);
        konnektivitaet->setzen({"ethernet", "vpn"});
        QCOMPARE(resilienz.breaker().state(), CircuitState::halfOpen);
        QCOMPARE(test::abwarten(client.get(url("/api/ok"), {})).status, 200);
        QCOMPARE(resilienz.breaker().state(), CircuitState::closed);
        Plattform::zuruecksetzen();
    }
};

QTEST_GUILESS_MAIN(TestResilientHttpClient)
#include "test_resilienthttpclient.moc"
