#include "Abwarten.h"
#include "FakeDeviceInfoProvider.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "FakeWlanInfo.h"
#include "ServerUmgebung.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/NetworkErrorClassifier.h"
#include "services/network/NetworkResilience.h"
#include "services/network/SecurityEventReporter.h"
#include "services/network/TransportFehler.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"

#include <QTest>

using namespace norvana;
using test::TestServer;
using test::TestZertifikate;

namespace {

using KettenQuelle = const TestZertifikate::Kette& (*)();

} // namespace

Q_DECLARE_METATYPE(KettenQuelle)

// Whoever sits in the middle with a certificate that is not the server's own:
// the pinned client refuses the handshake before anything is sent, the failure
// is systemic and classified as interception, and it becomes a security event.
class TestAbfangmatrix : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ServerUmgebung> m_umgebung;
    test::FakeUhr* m_uhr = nullptr;
    TestServer* m_server = nullptr;
    FluechtigerSpeicher* m_speicher = nullptr;
    std::unique_ptr<NetworkResilience> m_netz;
    std::unique_ptr<DeviceKeyService> m_geraet;
    std::unique_ptr<SecurityEventReporter> m_reporter;

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_umgebung = std::make_unique<test::ServerUmgebung>(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9), Qt::UTC));
        m_uhr = &m_umgebung->uhr();
        m_server = &m_umgebung->server();
        m_speicher = &m_umgebung->speicher();
        m_netz = std::make_unique<NetworkResilience>();
        m_geraet = std::make_unique<DeviceKeyService>();
        m_reporter = std::make_unique<SecurityEventReporter>(m_netz.get(), m_geraet.get());
    }

    void cleanup()
    {
        if (m_reporter && m_reporter->pushing())
            QVERIFY(test::bisWahr([this] { return !m_reporter->pushing(); }));
        m_reporter.reset();
        m_geraet.reset();
        m_netz.reset();
        m_umgebung.reset();
    }

    void abgelehnt_data()
    {
        QTest::addColumn<KettenQuelle>("kette");
        QTest::newRow("foreign authority") << KettenQuelle(&TestZertifikate::abfaenger);
        QTest::newRow("expired") << KettenQuelle(&TestZertifikate::abgelaufen);
        QTest::newRow("wrong host name") << KettenQuelle(&TestZertifikate::nurLocalhost);
        QTest::newRow("self-signed") << KettenQuelle(&TestZertifikate::selbstSigniert);
        QTest::newRow("right root, other name") << KettenQuelle(&TestZertifikate::andererName);
    }

    void abgelehnt()
    {
        QFETCH(KettenQuelle, kette);
        m_server->setzeKette(kette());
        QVERIFY(m_umgebung->starten());
        m_server->antworte("GET", "/api/auth/x.php", TestServer::Antwort::json(R"({"success":true})"));
        // Listening to the breaker starts with the reporter, as in the program.
        test::abwarten(m_reporter->start(QStringLiteral("1.2.3"), QStringLiteral("geraet-7")));

        auto client = HttpClientFactory::createPinnedHttpClient();
        const QUrl url = m_server->basis().resolved(QUrl(QStringLiteral("/api/auth/x.php")));
        std::function<QCoro::Task<HttpAntwort>()> anfrage = [&client, url] { return client->get(url, {}); };
        const std::exception_ptr fehler = test::fehlerVon(m_netz->breaker().execute<HttpAntwort>(anfrage));
        QVERIFY(fehler);
        try {
            std::rethrow_exception(fehler);
        } catch (const TransportFehler& f) {
            QCOMPARE(f.art(), TransportFehler::Art::tls);
        } catch (...) {
            QFAIL("not a transport failure");
        }
        QVERIFY(NetworkErrorClassifier::isSystemic(fehler));
        QCOMPARE(NetworkErrorClassifier::categorize(fehler), NetworkErrorCategory::tlsInterception);
        QVERIFY2(m_server->anfragen().isEmpty(), "a request went through");
        QCOMPARE(m_netz->breaker().state(), CircuitState::open);

        QVERIFY(test::bisWahr([this] { return m_reporter->queue().size() == 1; }));
        const SecurityEvent e = m_reporter->queue().first();
        QCOMPARE(e.category, NetworkErrorCategory::tlsInterception);
        QCOMPARE(e.host, m_server->basis().host());
        QCOMPARE(e.firstSeen, m_uhr->jetztZeit().toUTC());
    }

    // The control: the server's own chain goes through and records nothing.
    void eigeneKetteGehtDurch()
    {
        QVERIFY(m_umgebung->starten());
        m_server->antworte("GET", "/api/auth/x.php", TestServer::Antwort::json(R"({"success":true})"));
        auto client = HttpClientFactory::createPinnedHttpClient();
        const QUrl url = m_server->basis().resolved(QUrl(QStringLiteral("/api/auth/x.php")));
        std::function<QCoro::Task<HttpAntwort>()> anfrage = [&client, url] { return client->get(url, {}); };
        QCOMPARE(test::abwarten(m_netz->breaker().execute<HttpAntwort>(anfrage)).status, 200);
        QVERIFY(m_reporter->queue().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAbfangmatrix)
#include "test_abfangmatrix.moc"
