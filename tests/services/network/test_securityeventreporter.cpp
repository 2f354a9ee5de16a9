#include "JsonSchluessel.h"
#include "Abwarten.h"
#include "FakeDeviceInfoProvider.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "FakeWlanInfo.h"
#include "LogMitschrift.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/NetworkResilience.h"
#include "services/network/SecurityEventReporter.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString pushPfad = QStringLiteral("/api/security/tls_failure_test.php");
const QString queueKey = QStringLiteral("security_event_queue_v1");

SecurityEvent ereignis(const QString& host, const QDateTime& zeit)
{
    SecurityEvent e;
    e.host = host;
    e.category = NetworkErrorCategory::tlsInterception;
    e.errorMessage = QStringLiteral("TLS handshake failed");
    e.firstSeen = zeit.toUTC();
    e.lastSeen = e.firstSeen;
    return e;
}

} // namespace

class TestSecurityEventReporter : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<TestServer> m_abfaenger;
    std::shared_ptr<FluechtigerSpeicher> m_speicher;
    std::shared_ptr<test::FakeKonnektivitaet> m_netzArt;
    std::shared_ptr<test::FakeWlanInfo> m_wlan;
    std::unique_ptr<NetworkResilience> m_netz;
    std::unique_ptr<DeviceKeyService> m_geraet;
    std::unique_ptr<SecurityEventReporter> m_reporter;

    // Stored queue as JSON (empty array when nothing is stored).
    Json gespeichert() const
    {
        const auto text = m_speicher->inhalt().value(queueKey);
        return text.isEmpty() ? Json::array() : *json::parsen(text.toUtf8());
    }

    void mitGeraeteSchluessel()
    {
        test::abwarten(m_speicher->schreiben(QStringLiteral("device_key"), QStringLiteral("geraet-schluessel")));
        test::abwarten(m_speicher->schreiben(QStringLiteral("device_id"), QStringLiteral("WIN_0123")));
        m_server->antworte("POST", "/api/device/validate.php", TestServer::Antwort::json(R"({"success":true})"));
        QVERIFY(test::abwarten(m_geraet->initialize()));
        QVERIFY(m_geraet->deviceKey());
    }

    void starten()
    {
        test::abwarten(m_reporter->start(QStringLiteral("1.2.3"), QStringLiteral("geraet-7"), QStringLiteral("windows"),
                                         QStringLiteral("Windows 11"), QStringLiteral("M-100")));
    }

    // One real refused handshake through the breaker (the interceptor's chain).
    void ausloesen()
    {
        CircuitBreaker& b = m_netz->breaker();
        if (b.state() == CircuitState::open)
            b.onConnectivityChanged(); // half-open: the next failure trips again
        auto client = HttpClientFactory::createPinnedHttpClient();
        const QUrl url = m_abfaenger->basis().resolved(QUrl(QStringLiteral("/api/auth/x.php")));
        std::function<QCoro::Task<HttpAntwort>()> anfrage = [&client, url] {
            return client->get(url, {});
        };
        const auto fehler = test::fehlerVon(b.execute<HttpAntwort>(anfrage));
        QVERIFY(fehler);
        QCOMPARE(b.state(), CircuitState::open);
    }

    void eintragen(int anzahl)
    {
        for (int i = 0; i < anzahl; ++i)
            test::abwarten(m_reporter->record(ereignis(QStringLiteral("h%1.example").arg(i), m_uhr->jetztZeit())));
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9), Qt::UTC));
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        m_abfaenger = std::make_unique<TestServer>();
        m_abfaenger->setzeKette(test::TestZertifikate::abfaenger());
        QVERIFY(m_abfaenger->starten());
        test::serverAuf(m_server->basis());
        m_speicher = std::make_shared<FluechtigerSpeicher>();
        m_netzArt = std::make_shared<test::FakeKonnektivitaet>();
        Plattform::setze<SichererSpeicher>(m_speicher);
        Plattform::setze<Konnektivitaet>(m_netzArt);
        m_wlan = std::make_shared<test::FakeWlanInfo>();
        m_wlan->name = QStringLiteral("\"Vereinsheim\"");
        m_wlan->adresse = QStringLiteral("aa:bb:cc:dd:ee:ff");
        Plattform::setze<WlanInfo>(m_wlan);
        Plattform::setze<DeviceInfoProvider>(std::make_shared<test::FakeDeviceInfoProvider>());
        auto akku = std::make_shared<test::FakeStromquelle>();
        akku->stand = 80; // the device check reads it without waiting
        Plattform::setze<Stromquelle>(akku);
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
        m_abfaenger.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    // Repeats within 300 s merge; a later one is a new event; the breaker
    // closing sends them.
    void wiederholungenVerschmelzen()
    {
        mitGeraeteSchluessel();
        m_server->antworte("POST", pushPfad, TestServer::Antwort::json(R"({"success":true})"));
        starten();
        QVERIFY(m_server->anfragenAn(pushPfad).isEmpty()); // nothing queued yet

        const QDateTime beginn = m_uhr->jetztZeit();
        ausloesen();
        QVERIFY(test::bisWahr([this] { return m_reporter->queue().size() == 1; }));
        m_uhr->vorspulen(120000);
        ausloesen();
        m_uhr->vorspulen(150000);
        ausloesen();
        QVERIFY(test::bisWahr([this] { return m_reporter->queue().value(0).occurrenceCount == 3; }));
        const QDateTime dritte = m_uhr->jetztZeit();

        QCOMPARE(m_reporter->queue().size(), 1);
        const SecurityEvent e = m_reporter->queue().first();
        QCOMPARE(e.firstSeen, beginn.toUTC());
        QCOMPARE(e.lastSeen, dritte.toUTC());
        QCOMPARE(e.host, m_server->basis().host()); // no host in the error text
        QCOMPARE(e.category, NetworkErrorCategory::tlsInterception);
        QCOMPARE(e.networkType, std::optional<QString>(QStringLiteral("wifi")));
        QCOMPARE(e.networkSsid, std::optional<QString>(QStringLiteral("Vereinsheim")));
        QCOMPARE(e.networkBssid, std::optional<QString>(QStringLiteral("aa:bb:cc:dd:ee:ff")));
        QVERIFY(!e.networkSsidDenied);
        QVERIFY(e.errorMessage && e.errorMessage->contains(QLatin1String("TLS handshake failed")));
        QCOMPARE(gespeichert().size(), 1u);
        QCOMPARE(gespeichert()[0]["occurrence_count"], Json(3));
        QCOMPARE(gespeichert()[0]["last_seen"], Json("2025-03-07 14:09:39"));

        m_uhr->vorspulen(301000);
        ausloesen();
        QVERIFY(test::bisWahr([this] { return m_reporter->queue().size() == 2; }));
        QCOMPARE(m_reporter->queue().at(1).occurrenceCount, 1);
        QVERIFY(m_server->anfragenAn(pushPfad).isEmpty()); // recording never sends

        // A working request closes the breaker: the queue goes out.
        m_netz->breaker().onConnectivityChanged();
        auto client = HttpClientFactory::createPinnedHttpClient();
        const QUrl gut = m_server->basis().resolved(QUrl(QStringLiteral("/api/auth/ok.php")));
        std::function<QCoro::Task<HttpAntwort>()> anfrage = [&client, gut] { return client->get(gut, {}); };
        test::abwarten(m_netz->breaker().execute<HttpAntwort>(anfrage));
        QCOMPARE(m_netz->breaker().state(), CircuitState::closed);
        QVERIFY(test::bisWahr([this] { return m_reporter->queue().isEmpty() && !m_reporter->pushing(); }));
        const auto pushes = m_server->anfragenAn(pushPfad);
        QCOMPARE(pushes.size(), 1);
        const Json body = *json::parsen(pushes[0].body);
        QCOMPARE(body["events"].size(), 2u);
        QCOMPARE(body["events"][0]["occurrence_count"], Json(3));
        QCOMPARE(body["events"][0]["failed_at"], Json("2025-03-07 14:05:09"));
        QCOMPARE(gespeichert(), Json::array());
    }

    // The 300 s of a merge are time that passed, not wall-clock readings, and
    // a merge never moves last seen before what the event already had.
    void uhrSprung_data()
    {
        QTest::addColumn<qint64>("sprungMs");
        QTest::addColumn<qint64>("danachMs");
        QTest::addColumn<int>("eintraege");
        const qint64 stunde = 3'600'000;
        QTest::newRow("back an hour, 10 s later") << -stunde << qint64(10'000) << 1;
        QTest::newRow("back an hour, 301 s later") << -stunde << qint64(301'000) << 2;
        QTest::newRow("forward a day, 10 s later") << 24 * stunde << qint64(10'000) << 1;
        QTest::newRow("forward a day, 301 s later") << 24 * stunde << qint64(301'000) << 2;
    }

    void uhrSprung()
    {
        QFETCH(qint64, sprungMs);
        QFETCH(qint64, danachMs);
        QFETCH(int, eintraege);
        const QDateTime erste = m_uhr->jetztZeit();
        test::abwarten(m_reporter->record(ereignis(QStringLiteral("h.example"), erste)));
        m_uhr->setzeZeit(erste.addMSecs(sprungMs));
        m_uhr->vorspulen(danachMs);
        const QDateTime zweite = m_uhr->jetztZeit();
        test::abwarten(m_reporter->record(ereignis(QStringLiteral("h.example"), zweite)));

        const QList<SecurityEvent> q = m_reporter->queue();
        QCOMPARE(q.size(), eintraege);
        for (const SecurityEvent& e : q)
            QVERIFY(e.lastSeen >= e.firstSeen);
        if (eintraege == 1) {
            QCOMPARE(q[0].occurrenceCount, 2);
            QCOMPARE(q[0].firstSeen, erste.toUTC());
            QCOMPARE(q[0].lastSeen, std::max(erste, zweite).toUTC());
        }
    }

    void verschmelzenSaettigt()
    {
        SecurityEvent e = ereignis(QStringLiteral("h.example"), m_uhr->jetztZeit());
        e.occurrenceCount = std::numeric_limits<int>::max() - 1;
        test::abwarten(m_reporter->record(e));
        SecurityEvent wieder = ereignis(QStringLiteral("h.example"), m_uhr->jetztZeit());
        wieder.occurrenceCount = 5;
        test::abwarten(m_reporter->record(wieder));
        test::abwarten(m_reporter->record(wieder));
        QCOMPARE(m_reporter->queue().size(), 1);
        QCOMPARE(m_reporter->queue()[0].occurrenceCount, std::numeric_limits<int>::max());
        QCOMPARE(gespeichert()[0]["occurrence_count"], Json(std::numeric_limits<int>::max()));
    }

    void vollDieAeltestenGehen()
    {
        eintragen(201);
        const auto q = m_reporter->queue();
        QCOMPARE(q.size(), 200);
        QCOMPARE(q.first().host, QStringLiteral("h1.example"));
        QCOMPARE(q.last().host, QStringLiteral("h200.example"));
        QCOMPARE(gespeichert().size(), 200u);
    }

    void inStapelnVonFuenfzig()
    {
        mitGeraeteSchluessel();
        starten();
        eintragen(120);
        // What is stored when each batch arrives: a persist after each success.
        QList<qsizetype> gespeichertBeiAnkunft;
        m_server->antworteMit("POST", pushPfad, [&](const TestServer::Anfrage&) {
            gespeichertBeiAnkunft << qsizetype(gespeichert().size());
            return TestServer::Antwort::json(R"({"success":true})");
        });
        test::LogMitschrift log;
        test::abwarten(m_reporter->_attemptPush());

        const auto pushes = m_server->anfragenAn(pushPfad);
        QCOMPARE(pushes.size(), 3);
        QList<size_t> groessen;
        for (const auto& p : pushes)
            groessen << json::parsen(p.body)->at("events").size();
        QCOMPARE(groessen, (QList<size_t>{50, 50, 20}));
        QCOMPARE(gespeichertBeiAnkunft, (QList<qsizetype>{120, 70, 20}));
        QVERIFY(m_reporter->queue().isEmpty());
        QCOMPARE(gespeichert(), Json::array());

        const Json erster = *json::parsen(pushes[0].body);
        QCOMPARE(test::jsonSchluessel(erster), (QStringList{"device_id", "mitgliedernummer", "platform", "os_version",
                                                            "app_version", "user_agent", "events"}));
        QCOMPARE(erster["device_id"], Json("geraet-7"));
        QCOMPARE(erster["user_agent"], Json("NORVANA-Mitglied/1.2.3"));
        QCOMPARE(erster["events"][0]["host"], Json("h0.example"));
        QCOMPARE(json::parsen(pushes[2].body)->at("events")[19]["host"], Json("h119.example"));
        QCOMPARE(pushes[0].header("X-Device-Key"), QByteArray("geraet-schluessel"));
        QCOMPARE(pushes[0].header("User-Agent"), QByteArray("NORVANA-Mitglied/1.2.3"));
        QVERIFY(pushes[0].header("Content-Type").startsWith("application/json"));
        QCOMPARE(log.zeilen().filter(QStringLiteral("[I] [SECURITY] Pushed ")),
                 (QStringList{"[I] [SECURITY] Pushed 50 TLS failure events",
                              "[I] [SECURITY] Pushed 50 TLS failure events",
                              "[I] [SECURITY] Pushed 20 TLS failure events"}));
    }

    void fehlerBehaeltDieQueue()
    {
        mitGeraeteSchluessel();
        starten();
        eintragen(60);
        m_server->antworte("POST", pushPfad, TestServer::Antwort::json(R"({"success":false})", 500));
        test::LogMitschrift log;
        test::abwarten(m_reporter->_attemptPush());
        test::abwarten(m_reporter->_attemptPush());

        QCOMPARE(m_server->anfragenAn(pushPfad).size(), 2); // one batch per attempt, then it stops
        QCOMPARE(m_reporter->queue().size(), 60);
        QCOMPARE(gespeichert().size(), 60u);
        QCOMPARE(log.zeilen().filter(QStringLiteral("[SECURITY]")),
                 (QStringList{"[W] [SECURITY] TLS failure push failed: HTTP 500",
                              "[W] [SECURITY] TLS failure push failed: HTTP 500"}));
    }

    void ohneGeraeteSchluesselNichts()
    {
        starten();
        eintragen(2);
        test::abwarten(m_reporter->_attemptPush());
        QVERIFY(m_server->anfragenAn(pushPfad).isEmpty());
        QCOMPARE(m_reporter->queue().size(), 2);
    }

    // A repeat that arrives while its event is being sent is kept for the next
    // push instead of vanishing with the sent batch.
    void wiederholungWaehrendDesSendens()
    {
        mitGeraeteSchluessel();
        starten();
        eintragen(1);
        std::optional<test::Laufend<bool>> nachtrag;
        m_server->antworteMit("POST", pushPfad, [&](const TestServer::Anfrage&) {
            if (!nachtrag) {
                auto r = m_reporter->record(ereignis(QStringLiteral("h0.example"), m_uhr->jetztZeit()));
                nachtrag.emplace([](QCoro::Task<> t) -> QCoro::Task<bool> {
                    co_await t;
                    co_return true;
                }(std::move(r)));
            }
            return TestServer::Antwort::json(R"({"success":true})");
        });
        test::abwarten(m_reporter->_attemptPush());
        QVERIFY(nachtrag && nachtrag->abwarten());
        // The repeat went out as its own event in a second batch.
        QCOMPARE(m_server->anfragenAn(pushPfad).size(), 2);
        QVERIFY(m_reporter->queue().isEmpty());
    }

    void laden_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QStringList>("hosts");
        QTest::addColumn<bool>("warnung");
        const QString gut = QStringLiteral(R"({"host":"a.example","first_seen":"2025-03-07 14:05:09","last_seen":"2025-03-07 14:06:00"})");
        QTest::newRow("kein Objekt übersprungen")
            << QStringLiteral("[1, \"x\", %1, null]").arg(gut) << QStringList{"a.example"} << false;
        QTest::newRow("kein JSON") << QStringLiteral("[{") << QStringList{} << true;
        QTest::newRow("leer") << QString() << QStringList{} << false;
        QTest::newRow("unlesbare Zeit: die davor bleiben")
            << QStringLiteral(R"([%1, {"host":"b","first_seen":"gestern","last_seen":"heute"}, %1])").arg(gut)
            << QStringList{"a.example"} << true;
    }

    void laden()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QStringList, hosts);
        QFETCH(bool, warnung);
        if (!gespeichert.isNull())
            test::abwarten(m_speicher->schreiben(queueKey, gespeichert));
        test::LogMitschrift log;
        starten();
        QStringList geladen;
        for (const auto& e : m_reporter->queue())
            geladen << e.host;
        QCOMPARE(geladen, hosts);
        const QStringList warnungen = log.zeilen().filter(QStringLiteral("[W] [SECURITY] Could not load security queue: "));
        QCOMPARE(warnungen.size(), warnung ? 1 : 0);
    }

    void zweiterStart()
    {
        starten();
        test::abwarten(m_reporter->start(QStringLiteral("2.0.0"), QStringLiteral("anderes-geraet"), std::nullopt,
                                         std::nullopt, QStringLiteral("M-200")));
        QCOMPARE(m_reporter->platform(), std::optional<QString>(QStringLiteral("windows")));
        QCOMPARE(m_reporter->osVersion(), std::optional<QString>(QStringLiteral("Windows 11")));
        QCOMPARE(m_reporter->deviceId(), std::optional<QString>(QStringLiteral("geraet-7")));
        QCOMPARE(m_reporter->appVersion(), std::optional<QString>(QStringLiteral("2.0.0")));
        QCOMPARE(m_reporter->mitgliedernummer(), std::optional<QString>(QStringLiteral("M-200")));
    }

    void hostAusFehler_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");
        QTest::newRow("host-Feld") << "SocketException: refused, host:  api.example.org, port: 443" << "api.example.org";
        QTest::newRow("Adresse") << "HandshakeException at https://mitm.example:8443/api/x" << "mitm.example:8443";
        QTest::newRow("host-Feld vor Adresse") << "host: a.example url=https://b.example/" << "a.example";
        QTest::newRow("nichts") << "Connection refused (10.0.0.1:443)" << QString();
    }

    void hostAusFehler()
    {
        QFETCH(QString, text);
        QFETCH(QString, host);
        QCOMPARE(SecurityEventReporter::_hostFromError(text), host.isEmpty() ? m_server->basis().host() : host);
    }
};

QTEST_MAIN(TestSecurityEventReporter)
#include "test_securityeventreporter.moc"
