#include "JsonSchluessel.h"
#include "Abwarten.h"
#include "FakeKonnektivitaet.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "services/network/NetworkInfoService.h"
#include "services/platform/Plattform.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString probePfad = QStringLiteral("/api/auth/heartbeat_app.php");

} // namespace

class TestNetworkInfoService : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<test::FakeKonnektivitaet> m_netzArt;
    std::unique_ptr<NetworkInfoService> m_info;

    // The probe takes exactly ms on the program clock.
    void probeDauert(TestServer& server, qint64 ms)
    {
        server.antworteMit("HEAD", probePfad, [this, ms](const TestServer::Anfrage&) {
            m_uhr->vorspulen(ms);
            return TestServer::Antwort{404};
        });
    }

private slots:
    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        m_netzArt = std::make_shared<test::FakeKonnektivitaet>();
        Plattform::setze<Konnektivitaet>(m_netzArt);
        m_info = std::make_unique<NetworkInfoService>();
    }

    void cleanup()
    {
        m_info.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    void verbindungsArt_data()
    {
        QTest::addColumn<QStringList>("ergebnisse");
        QTest::addColumn<QString>("art");
        QTest::newRow("wifi vor ethernet") << QStringList{"ethernet", "wifi"} << "wifi";
        QTest::newRow("mobile vor vpn") << QStringList{"vpn", "mobile"} << "mobile";
        QTest::newRow("ethernet vor vpn") << QStringList{"vpn", "ethernet"} << "ethernet";
        QTest::newRow("nur bluetooth") << QStringList{"bluetooth"} << "unknown";
        QTest::newRow("keine") << QStringList{"none"} << "none";
    }

    void verbindungsArt()
    {
        QFETCH(QStringList, ergebnisse);
        QFETCH(QString, art);
        m_netzArt->aktuell = ergebnisse;
        QCOMPARE(test::abwarten(m_info->getConnectionType()), art);
        QCOMPARE(m_info->connectionType(), art);
    }

    // At most one probe per 300 s; the answer's status does not matter.
    void messungHoechstensAlle300s()
    {
        probeDauert(*m_server, 42);
        const Json info = test::abwarten(m_info->getNetworkInfo());
        QCOMPARE(test::jsonSchluessel(info), (QStringList{"connection_type", "latency_ms", "quality", "timestamp"}));
        QCOMPARE(info["connection_type"], Json("wifi"));
        QCOMPARE(info["latency_ms"], Json(42));
        QCOMPARE(info["quality"], Json("good"));
        QCOMPARE(info["timestamp"], Json("2026-03-02T10:00:00.042"));

        const auto probes = m_server->anfragenAn(probePfad);
        QCOMPARE(probes.size(), 1);
        QCOMPARE(probes[0].methode, QStringLiteral("HEAD"));
        QCOMPARE(probes[0].header("User-Agent"), QByteArray("NORVANA-Mitglied/1.0"));
        QCOMPARE(probes[0].kopfNamen(), (QList<QByteArray>{"host", "user-agent"}));

        m_uhr->vorspulen(300000);
        test::abwarten(m_info->getNetworkInfo());
        QCOMPARE(m_server->anfragenAn(probePfad).size(), 1);
        m_uhr->vorspulen(1000);
        probeDauert(*m_server, 150);
        const Json spaeter = test::abwarten(m_info->getNetworkInfo());
        QCOMPARE(m_server->anfragenAn(probePfad).size(), 2);
        QCOMPARE(spaeter["latency_ms"], Json(150));
        QCOMPARE(spaeter["quality"], Json("medium"));
    }

    // The 300 s follow the time that passed, not the wall clock: set back a
    // day it must not keep the old latency for a day, set forward it must not
    // measure again at once.
    void uhrSprung_data()
    {
        QTest::addColumn<qint64>("sprungMs");
        QTest::addColumn<qint64>("danachMs");
        QTest::addColumn<int>("messungen");
        const qint64 tag = 86'400'000;
        QTest::newRow("back a day, 301 s later") << -tag << qint64(301'000) << 2;
        QTest::newRow("back a day, 299 s later") << -tag << qint64(299'000) << 1;
        QTest::newRow("forward a day, 1 s later") << tag << qint64(1000) << 1;
        QTest::newRow("forward a day, 301 s later") << tag << qint64(301'000) << 2;
    }

    void uhrSprung()
    {
        QFETCH(qint64, sprungMs);
        QFETCH(qint64, danachMs);
        QFETCH(int, messungen);
        probeDauert(*m_server, 42);
        test::abwarten(m_info->getNetworkInfo());
        QCOMPARE(m_server->anfragenAn(probePfad).size(), 1);

        m_uhr->setzeZeit(m_uhr->jetztZeit().addMSecs(sprungMs));
        m_uhr->vorspulen(danachMs);
        test::abwarten(m_info->getNetworkInfo());
        QCOMPARE(m_server->anfragenAn(probePfad).size(), messungen);
    }

    // A failed probe counts as offline and the next call measures again.
    void fehlschlagMisstGleichWieder()
    {
        TestServer abfaenger;
        abfaenger.setzeKette(test::TestZertifikate::abfaenger());
        QVERIFY(abfaenger.starten());
        test::serverAuf(abfaenger.basis());
        const Json info = test::abwarten(m_info->getNetworkInfo());
        QCOMPARE(info["latency_ms"], Json(-1));
        QCOMPARE(info["quality"], Json("offline"));
        QVERIFY(!m_info->lastMeasured());

        test::serverAuf(m_server->basis());
        probeDauert(*m_server, 301);
        const Json danach = test::abwarten(m_info->getNetworkInfo());
        QCOMPARE(danach["latency_ms"], Json(301));
        QCOMPARE(danach["quality"], Json("poor"));
    }

    // A server that never answers ends the probe after its time limit.
    void haengendeProbeEndet()
    {
        TestServer::Antwort nie;
        nie.haengen = true;
        m_server->antworte("HEAD", probePfad, nie);
        test::Laufend<int> messung(m_info->measureLatency());
        QVERIFY(test::bisWahr([this] { return !m_server->anfragenAn(probePfad).isEmpty(); }));
        m_uhr->vorspulen(NetworkInfoService::messFristMs - 1);
        QVERIFY(!messung.fertig());
        m_uhr->vorspulen(1);
        QVERIFY(messung.abwarten());
        QCOMPARE(messung.wert(), -1);
        QCOMPARE(m_info->latencyMs(), -1);
    }
};

QTEST_MAIN(TestNetworkInfoService)
#include "test_networkinfoservice.moc"
