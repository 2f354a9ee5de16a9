#include "Abwarten.h"
#include "FakeKonnektivitaet.h"
#include "FakeUhr.h"
#include "LogMitschrift.h"
#include "MitgliedFest.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/NetworkInfoService.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/telemetry/HeartbeatService.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString beatPfad = QStringLiteral("/api/auth/heartbeat.php");
const QString probePfad = QStringLiteral("/api/auth/heartbeat_app.php");

} // namespace

class TestHeartbeatService : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraet;
    std::unique_ptr<ApiService> m_api;
    std::unique_ptr<NetworkInfoService> m_info;
    std::unique_ptr<HeartbeatService> m_herz;

    int beats() const { return int(m_server->anfragenAn(beatPfad).size()); }
    int probes() const { return int(m_server->anfragenAn(probePfad).size()); }
    Json letzterBeat() const { return *json::parsen(m_server->anfragenAn(beatPfad).last().body); }

    // The beat sent by now has ended (real I/O only).
    bool beatFertig(int anzahl) const
    {
        return test::bisWahr([this, anzahl] { return beats() == anzahl && !m_herz->sendetGerade(); });
    }

    void probeDauert(qint64 ms)
    {
        m_server->antworteMit("HEAD", probePfad, [this, ms](const TestServer::Anfrage&) {
            m_uhr->vorspulen(ms);
            return TestServer::Antwort{200};
        });
    }

    void beatAntwort(const QByteArray& json)
    {
        m_server->antworte("POST", beatPfad, TestServer::Antwort::json(json));
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        Plattform::setze<Konnektivitaet>(std::make_shared<test::FakeKonnektivitaet>());
        m_breaker = std::make_unique<CircuitBreaker>();
        m_geraet = std::make_unique<DeviceKeyService>();
        m_api = std::make_unique<ApiService>(nullptr, m_breaker.get(), m_geraet.get());
        m_info = std::make_unique<NetworkInfoService>();
        m_herz = std::make_unique<HeartbeatService>(m_api.get(), m_info.get());
        probeDauert(0);
        beatAntwort(R"({"success":true})");
    }

    void cleanup()
    {
        if (m_herz && m_herz->sendetGerade())
            QVERIFY(test::bisWahr([this] { return !m_herz->sendetGerade(); }));
        m_herz.reset();
        m_info.reset();
        m_api.reset();
        m_geraet.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    void qualitaet_data()
    {
        QTest::addColumn<int>("latenz");
        QTest::addColumn<QString>("qualitaet");
        QTest::newRow("99") << 99 << "good";
        QTest::newRow("100") << 100 << "medium";
        QTest::newRow("300") << 300 << "medium";
        QTest::newRow("301") << 301 << "poor";
        QTest::newRow("-1") << -1 << "offline";
    }

    void qualitaet()
    {
        QFETCH(int, latenz);
        QFETCH(QString, qualitaet);
        if (latenz < 0) {
            TestServer::Antwort abbruch{200};
            abbruch.frueSchliessen = true; // the probe fails, the beat itself goes through
            m_server->antworte("HEAD", probePfad, abbruch);
        } else {
            probeDauert(latenz);
        }
        test::LogMitschrift log;
        m_herz->start(test::mitglied(QStringLiteral("M-100")));
        QVERIFY(beatFertig(1));

        const Json body = letzterBeat();
        QCOMPARE(body, (Json{{"mitgliedernummer", "M-100"},
                             {"connection_type", "wifi"},
                             {"latency_ms", latenz},
                             {"network_quality", qualitaet.toStdString()}}));
        QCOMPARE(log.zeilen().filter(QStringLiteral("[HEARTBEAT]")),
                 (QStringList{"[I] [HEARTBEAT] Heartbeat: Starting for M-100",
                              QStringLiteral("[D] [HEARTBEAT] Heartbeat: OK [wifi %1ms %2]").arg(latenz).arg(qualitaet)}));
    }

    // Beats every 60 s; the latency is measured again only when the last
    // measurement is more than 300 s old.
    void einProbeJeFuenfMinuten()
    {
        m_herz->start(test::mitglied(QStringLiteral("M-100")));
        QVERIFY(beatFertig(1));
        QCOMPARE(probes(), 1);
        QList<int> probenJeBeat;
        for (int n = 2; n <= 7; ++n) {
            m_uhr->vorspulen(HeartbeatService::periodMs);
            QVERIFY(beatFertig(n));
            probenJeBeat << probes();
        }
        // Beats at 60 … 300 s share the first measurement; 360 s measures anew.
        QCOMPARE(probenJeBeat, (QList<int>{1, 1, 1, 1, 1, 2}));
    }

    void neustartSendetSofort()
    {
        m_herz->start(test::mitglied(QStringLiteral("M-1")));
        QVERIFY(beatFertig(1));
        m_uhr->vorspulen(30000);
        m_herz->start(test::mitglied(QStringLiteral("M-2")));
        QVERIFY(beatFertig(2));
        QCOMPARE(letzterBeat()["mitgliedernummer"], Json("M-2"));
        m_uhr->vorspulen(30000); // the old timer would be due now
        QCOMPARE(beats(), 2);
        m_uhr->vorspulen(30000);
        QVERIFY(beatFertig(3));
        QCOMPARE(letzterBeat()["mitgliedernummer"], Json("M-2"));
    }

    // Each beat asks the source: a new member is named, none sends nothing.
    void quelleJeBeat()
    {
        std::optional<QString> wer = QStringLiteral("M-1");
        m_herz->start([&wer] { return wer; });
        QVERIFY(beatFertig(1));
        QCOMPARE(letzterBeat()["mitgliedernummer"], Json("M-1"));
        wer = QStringLiteral("M-3");
        m_uhr->vorspulen(HeartbeatService::periodMs);
        QVERIFY(beatFertig(2));
        QCOMPARE(letzterBeat()["mitgliedernummer"], Json("M-3"));
        wer.reset();
        QVERIFY(!m_herz->mitgliedernummer());
        m_uhr->vorspulen(HeartbeatService::periodMs);
        wer = QStringLiteral("M-4");
        m_uhr->vorspulen(HeartbeatService::periodMs);
        QVERIFY(beatFertig(3));
        QCOMPARE(letzterBeat()["mitgliedernummer"], Json("M-4"));
        QCOMPARE(beats(), 3);
        m_herz->stop();
    }

    void abgelehnterBeat()
    {
        beatAntwort(R"({"success":false,"message":"Sitzung abgelaufen"})");
        test::LogMitschrift log;
        m_herz->start(test::mitglied(QStringLiteral("M-100")));
        QVERIFY(beatFertig(1));
        m_uhr->vorspulen(HeartbeatService::periodMs);
        QVERIFY(beatFertig(2));
        QCOMPARE(log.zeilen().filter(QStringLiteral("[W] [HEARTBEAT]")),
                 (QStringList{"[W] [HEARTBEAT] Heartbeat: Failed - Sitzung abgelaufen",
                              "[W] [HEARTBEAT] Heartbeat: Failed - Sitzung abgelaufen"}));
    }

    // A beat whose request never completes ends after its time limit, and the
    // next tick sends again.
    void haengenderBeatBlockiertNicht()
    {
        TestServer::Antwort nie;
        nie.haengen = true;
        m_server->antworte("POST", beatPfad, nie);
        test::LogMitschrift log;
        m_herz->start(test::mitglied(QStringLiteral("M-100")));
        QVERIFY(test::bisWahr([this] { return beats() == 1; }));
        m_uhr->vorspulen(HeartbeatService::beatLimitMs - 1);
        QVERIFY(m_herz->sendetGerade());
        m_uhr->vorspulen(1);
        QVERIFY(!m_herz->sendetGerade());
        QCOMPARE(log.zeilen().filter(QStringLiteral("[E] [HEARTBEAT]")),
                 QStringList{"[E] [HEARTBEAT] Heartbeat: Error sending - TimeoutException after 0:00:30.000000: "
                             "Future not completed"});
        m_uhr->vorspulen(HeartbeatService::periodMs - HeartbeatService::beatLimitMs);
        QVERIFY(test::bisWahr([this] { return beats() == 2; }));

        // The stalled requests end with the server; the breaker sees them fail.
        m_herz->stop();
        m_server.reset();
        QVERIFY(test::bisWahr([this] { return m_breaker->transientFailures() == 2; }));
    }

    void stopEndetDieBeats()
    {
        m_herz->start(test::mitglied(QStringLiteral("M-100")));
        QVERIFY(beatFertig(1));
        test::LogMitschrift log;
        m_herz->stop();
        QVERIFY(!m_herz->aktiv());
        QVERIFY(!m_herz->mitgliedernummer());
        m_uhr->vorspulen(3 * HeartbeatService::periodMs);
        QCOMPARE(beats(), 1);
        QCOMPARE(log.zeilen(), QStringList{"[I] [HEARTBEAT] Heartbeat: Stopping"});
    }
};

QTEST_MAIN(TestHeartbeatService)
#include "test_heartbeatservice.moc"
