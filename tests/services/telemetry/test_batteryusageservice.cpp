#include "JsonSchluessel.h"
#include "Abwarten.h"
#include "FakeDeviceInfoProvider.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "LogMitschrift.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ResilientHttpClient.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/DeviceInfoProvider.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Konnektivitaet.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/platform/Stromquelle.h"
#include "services/telemetry/BatteryUsageSegment.h"
#include "services/telemetry/BatteryUsageService.h"
#include "utils/Fehler.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const char* const uploadPfad = "/api/telemetry/battery_usage_test.php";
const QString warteschlangeKey = QStringLiteral("battery_usage_segments_v1");
constexpr qint64 minute = 60'000;

QDateTime utc(int jahr, int monat, int tag, int h, int m, int s = 0)
{
    return QDateTime(QDate(jahr, monat, tag), QTime(h, m, s), Qt::UTC);
}

// A closed, reliable segment that ends at its level minus 3, numbered by its level.
BatteryUsageSegment fertig(int nr)
{
    BatteryUsageSegment s(utc(2026, 3, 1, 8, 0).addSecs(nr * 60), 90);
    s.addSample({s.startedAt.addSecs(1800), 87});
    s.foregroundMs = nr; // tells them apart
    s.close(BatterySegmentClose::charging);
    return s;
}

QString alsText(const QList<BatteryUsageSegment>& liste)
{
    Json a = Json::array();
    for (const auto& s : liste)
        a.push_back(s.toJson());
    return QString::fromUtf8(json::schreiben(a));
}

} // namespace

class TestBatteryUsageService : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<SpeicherEinstellungen> m_einstellungen;
    std::shared_ptr<FluechtigerSpeicher> m_speicher;
    std::shared_ptr<test::FakeStromquelle> m_akku;
    std::shared_ptr<test::FakeKonnektivitaet> m_netz;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::shared_ptr<BatteryUsageService> m_dienst;

    QList<TestServer::Anfrage> uploads() const { return m_server->anfragenAn(QString::fromLatin1(uploadPfad)); }

    void starten()
    {
        test::abwarten(m_dienst->start(QStringLiteral("1.4.2"), QStringLiteral("WIN_ABC")));
    }

    // The device identity knows a key (stored, validated by the server).
    void mitGeraeteschluessel()
    {
        test::abwarten(m_speicher->schreiben(QStringLiteral("device_key"), QStringLiteral("schluessel-1")));
        test::abwarten(m_speicher->schreiben(QStringLiteral("device_id"), QStringLiteral("WIN_ABC")));
        m_server->antworte("POST", "/api/device/validate.php", TestServer::Antwort::json(R"({"success":true})"));
        test::abwarten(m_geraete->initialize());
        QCOMPARE(m_geraete->deviceKey(), std::optional<QString>(QStringLiteral("schluessel-1")));
    }

    void vorspulen(qint64 ms) { m_uhr->vorspulen(ms); }

    bool hochladenFertig()
    {
        return test::bisWahr([this] { return !m_dienst->flushLaeuft(); });
    }

    // One timer sample after 15 minutes at this level.
    void probeNach15Minuten(int stand)
    {
        m_akku->stand = stand;
        vorspulen(15 * minute);
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC));
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        m_server->antworte("POST", uploadPfad, TestServer::Antwort::json(R"({"success":true})"));
        test::serverAuf(m_server->basis());
        m_einstellungen = std::make_shared<SpeicherEinstellungen>();
        m_einstellungen->setzen(QStringLiteral("diagnostic_enabled"), true);
        m_speicher = std::make_shared<FluechtigerSpeicher>();
        m_akku = std::make_shared<test::FakeStromquelle>();
        m_akku->stand = 80;
        m_akku->akkuZustand = AkkuZustand::entlaedt;
        m_netz = std::make_shared<test::FakeKonnektivitaet>();
        Plattform::setze<Einstellungen>(m_einstellungen);
        Plattform::setze<SichererSpeicher>(m_speicher);
        Plattform::setze<Stromquelle>(m_akku);
        Plattform::setze<Konnektivitaet>(m_netz);
        Plattform::setze<DeviceInfoProvider>(std::make_shared<test::FakeDeviceInfoProvider>());
        m_geraete = std::make_unique<DeviceKeyService>();
        m_dienst = std::make_shared<BatteryUsageService>(m_geraete.get());
        Dienste::setze<BatteryUsageService>(m_dienst);
    }

    void cleanup()
    {
        if (m_dienst) {
            QVERIFY(hochladenFertig());
            test::abwarten(m_dienst->stop());
        }
        Dienste::setze<BatteryUsageService>(nullptr);
        m_dienst.reset();
        m_geraete.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    // ---- segments ----

    void probeNehmen_data()
    {
        QTest::addColumn<qint64>("nachSekunden");
        QTest::addColumn<int>("stand");
        QTest::addColumn<bool>("genommen");
        QTest::addColumn<QString>("grund");
        QTest::newRow("same level") << qint64(900) << 80 << true << "";
        QTest::newRow("rise of one point") << qint64(900) << 81 << false << "gap";
        QTest::newRow("fall of 25") << qint64(900) << 55 << true << "";
        QTest::newRow("fall of 26") << qint64(900) << 54 << false << "gap";
        QTest::newRow("earlier than the last") << qint64(-1) << 79 << false << "gap";
        QTest::newRow("just under 6 h") << qint64(21599) << 70 << true << "";
        QTest::newRow("6 h") << qint64(21600) << 70 << true << "rollover";
    }

    void probeNehmen()
    {
        QFETCH(qint64, nachSekunden);
        QFETCH(int, stand);
        QFETCH(bool, genommen);
        QFETCH(QString, grund);
        const QDateTime start = utc(2025, 3, 1, 9, 0);
        BatteryUsageSegment s(start, 80);
        QCOMPARE(s.addSample({start.addSecs(nachSekunden), stand}), genommen);
        QCOMPARE(s.closedReason ? batterySegmentCloseName(*s.closedReason) : QString(), grund);
        QCOMPARE(s.endLevel, genommen ? stand : 80);
        QCOMPARE(s.endedAt, genommen ? start.addSecs(nachSekunden) : start);
        // Once closed, nothing more is taken.
        if (s.closedReason)
            QVERIFY(!s.addSample({start.addSecs(22000), 60}));
    }

    void zuverlaessig_data()
    {
        QTest::addColumn<qint64>("dauerSekunden");
        QTest::addColumn<int>("sturz");
        QTest::addColumn<std::optional<qint64>>("ladungVorher");
        QTest::addColumn<std::optional<qint64>>("ladungNachher");
        QTest::addColumn<bool>("gap");
        QTest::addColumn<bool>("zuverlaessig");
        const std::optional<qint64> keine;
        QTest::newRow("19 min 59 s, drop 5") << qint64(19 * 60 + 59) << 5 << keine << keine << false << false;
        QTest::newRow("20 min, drop 2") << qint64(20 * 60) << 2 << keine << keine << false << true;
        QTest::newRow("20 min, drop 1") << qint64(20 * 60) << 1 << keine << keine << false << false;
        QTest::newRow("20 min, drop 1, counter fell")
            << qint64(20 * 60) << 1 << std::optional<qint64>(3'000'000) << std::optional<qint64>(2'999'000) << false
            << true;
        QTest::newRow("20 min, drop 5, counter still")
            << qint64(20 * 60) << 5 << std::optional<qint64>(3'000'000) << std::optional<qint64>(3'000'000) << false
            << false;
        QTest::newRow("2 h gap, drop 10") << qint64(7200) << 10 << keine << keine << true << false;
    }

    void zuverlaessig()
    {
        QFETCH(qint64, dauerSekunden);
        QFETCH(int, sturz);
        QFETCH(std::optional<qint64>, ladungVorher);
        QFETCH(std::optional<qint64>, ladungNachher);
        QFETCH(bool, gap);
        QFETCH(bool, zuverlaessig);
        const QDateTime start = utc(2025, 3, 1, 9, 0);
        BatteryUsageSegment s(start, 80, ladungVorher);
        QVERIFY(s.addSample({start.addSecs(dauerSekunden), 80 - sturz}));
        if (ladungNachher)
            s.endChargeUah = ladungNachher;
        if (gap)
            s.close(BatterySegmentClose::gap);
        QCOMPARE(s.isReliable(), zuverlaessig);
        QCOMPARE(s.toJson()["is_reliable"], Json(zuverlaessig));
    }

    void json()
    {
        const QDateTime start = utc(2025, 3, 1, 9, 5, 3);
        BatteryUsageSegment leer(start, 64);
        const Json l = leer.toJson();
        QCOMPARE(test::jsonSchluessel(l),
                 (QStringList{"started_at", "ended_at", "start_level", "end_level", "duration_ms", "foreground_ms",
                              "background_ms", "network_requests", "requests_by_source", "ws_reconnects",
                              "push_wakeups", "is_reliable", "closed_reason"}));
        QCOMPARE(l["started_at"], Json("2025-03-01 09:05:03"));
        QCOMPARE(l["closed_reason"], Json("stopped"));
        QCOMPARE(l["requests_by_source"], Json::object());
        QCOMPARE(l["network_requests"], Json(0));
        QVERIFY(!leer.drainPerHour());

        BatteryUsageSegment s(start, 80, 3'000'000, QStringLiteral("wifi"));
        QVERIFY(s.addSample({start.addMSecs(45 * minute + 250), 77}));
        s.endChargeUah = 2'900'000;
        s.foregroundMs = 1000;
        s.backgroundMs = 2000;
        s.addRequest(NetworkSource::heartbeat);
        s.addRequest(NetworkSource::api);
        s.addRequest(NetworkSource::heartbeat);
        s.wsReconnects = 3;
        s.pushWakeups = 4;
        s.powerSaveMode = true;
        s.standbyBucket = 10;
        s.dozeExempt = false;
        s.thermalStatus = 1;
        s.close(BatterySegmentClose::charging);
        s.close(BatterySegmentClose::gap); // the first reason stays
        const Json j = s.toJson();
        QCOMPARE(test::jsonSchluessel(j),
                 (QStringList{"started_at",      "ended_at",         "start_level",        "end_level",
                              "duration_ms",     "start_charge_uah", "end_charge_uah",     "foreground_ms",
                              "background_ms",   "network_requests", "requests_by_source", "ws_reconnects",
                              "push_wakeups",    "is_reliable",      "closed_reason",      "connection_type",
                              "power_save_mode", "standby_bucket",   "doze_exempt",        "thermal_status"}));
        QCOMPARE(j["ended_at"], Json("2025-03-01 09:50:03"));
        QCOMPARE(j["duration_ms"], Json(45 * minute + 250));
        QCOMPARE(j["network_requests"], Json(3));
        QCOMPARE(test::jsonSchluessel(j["requests_by_source"]), (QStringList{"heartbeat", "api"}));
        QCOMPARE(j["requests_by_source"]["heartbeat"], Json(2));
        QCOMPARE(j["closed_reason"], Json("charging"));
        QCOMPARE(j["is_reliable"], Json(true));
        QCOMPARE(*s.drainPerHour(), 3 * 3'600'000.0 / double(45 * minute + 250));

        // Back from JSON: the same segment, the derived values recomputed.
        const BatteryUsageSegment zurueck = BatteryUsageSegment::ausJson(j);
        Json a = zurueck.toJson(), b = j;
        a.erase("duration_ms");
        b.erase("duration_ms");
        QCOMPARE(a, b);
        QCOMPARE(zurueck.startedAt, start);
        QCOMPARE(zurueck.endedAt, start.addSecs(45 * 60)); // whole seconds travel
        QCOMPARE(zurueck.startChargeUah, std::optional<qint64>(3'000'000));
        QCOMPARE(zurueck.endChargeUah, std::optional<qint64>(2'900'000));
        QCOMPARE(zurueck.requestsBySource, s.requestsBySource);
        QCOMPARE(zurueck.connectionType, std::optional<QString>(QStringLiteral("wifi")));
        QCOMPARE(zurueck.closedReason, std::optional<BatterySegmentClose>(BatterySegmentClose::charging));
    }

    void zeitLesen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("as written") << "2025-03-01 09:05:03";
        QTest::newRow("ISO with Z") << "2025-03-01T09:05:03Z";
        QTest::newRow("ISO without Z") << "2025-03-01T09:05:03";
    }

    void zeitLesen()
    {
        QFETCH(QString, text);
        QCOMPARE(BatteryUsageSegment::_parseUtc(text), utc(2025, 3, 1, 9, 5, 3));
    }

    void jsonLesen_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("lesbar");
        QTest::newRow("minimal, numbers truncated")
            << QByteArray(R"({"started_at":"2025-03-01 09:05:03","ended_at":"2025-03-01 09:35:03","start_level":80.9,"end_level":77.2})")
            << true;
        QTest::newRow("foreign sources skipped")
            << QByteArray(R"({"started_at":"2025-03-01 09:05:03","ended_at":"2025-03-01 09:35:03","start_level":80,"end_level":77,"requests_by_source":{"api":2.7,"fax":3,"ntfy":"4","heartbeat":1}})")
            << true;
        QTest::newRow("start missing") << QByteArray(R"({"ended_at":"2025-03-01 09:35:03","start_level":80,"end_level":77})")
                                       << false;
        QTest::newRow("level as text")
            << QByteArray(R"({"started_at":"2025-03-01 09:05:03","ended_at":"2025-03-01 09:35:03","start_level":"80","end_level":77})")
            << false;
        QTest::newRow("time unreadable")
            << QByteArray(R"({"started_at":"gestern","ended_at":"2025-03-01 09:35:03","start_level":80,"end_level":77})")
            << false;
    }

    void jsonLesen()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, lesbar);
        const Json j = *json::parsen(text);
        if (!lesbar) {
            QVERIFY_THROWS_EXCEPTION(Fehler, BatteryUsageSegment::ausJson(j));
            return;
        }
        const BatteryUsageSegment s = BatteryUsageSegment::ausJson(j);
        QCOMPARE(s.startLevel, 80);
        QCOMPARE(s.endLevel, 77);
        QCOMPARE(s.foregroundMs, 0);
        QVERIFY(!s.closedReason);
        QVERIFY(!s.startChargeUah);
        if (QByteArray(QTest::currentDataTag()).startsWith("foreign"))
            QCOMPARE(s.requestsBySource,
                     (QList<QPair<NetworkSource, qint64>>{{NetworkSource::api, 2}, {NetworkSource::heartbeat, 1}}));
    }

    // Stored numbers that do not fit their field refuse the segment; numbers
    // that fit are read and computed with without overflow.
    void zahlenbereich_data()
    {
        QTest::addColumn<QByteArray>("felder");
        QTest::addColumn<bool>("lesbar");
        QTest::addColumn<bool>("zuverlaessig");

        QTest::newRow("level 1e308") << QByteArray(R"("start_level":1e308,"end_level":77)") << false << false;
        QTest::newRow("level -1e308") << QByteArray(R"("start_level":80,"end_level":-1e308)") << false << false;
        QTest::newRow("level overflowing to infinity") << QByteArray(R"("start_level":1e400,"end_level":77)") << false
                                                       << false;
        QTest::newRow("level 2^31") << QByteArray(R"("start_level":2147483648,"end_level":77)") << false << false;
        QTest::newRow("level below int") << QByteArray(R"("start_level":80,"end_level":-2147483649)") << false
                                         << false;
        QTest::newRow("levels at the ends of int")
            << QByteArray(R"("start_level":2147483647,"end_level":-2147483648)") << true << true;
        QTest::newRow("charges far apart")
            << QByteArray(R"("start_level":80,"end_level":80,"start_charge_uah":9e18,"end_charge_uah":-9e18)") << true
            << true;
        QTest::newRow("charge 1e308")
            << QByteArray(R"("start_level":80,"end_level":77,"start_charge_uah":1e308)") << false << false;
        QTest::newRow("foreground 2^63")
            << QByteArray(R"("start_level":80,"end_level":77,"foreground_ms":9223372036854775808)") << false << false;
        QTest::newRow("counter -1e308")
            << QByteArray(R"("start_level":80,"end_level":77,"ws_reconnects":-1e308)") << false << false;
        QTest::newRow("standby bucket 2^31")
            << QByteArray(R"("start_level":80,"end_level":77,"standby_bucket":2147483648)") << false << false;
        QTest::newRow("thermal status 1e10")
            << QByteArray(R"("start_level":80,"end_level":77,"thermal_status":1e10)") << false << false;
        QTest::newRow("requests 1e308")
            << QByteArray(R"("start_level":80,"end_level":77,"requests_by_source":{"api":1e308})") << false << false;
        QTest::newRow("requests adding up past the top")
            << QByteArray(R"("start_level":80,"end_level":77,"requests_by_source":{"api":9e18,"heartbeat":9e18})")
            << true << true;
    }

    void zahlenbereich()
    {
        QFETCH(QByteArray, felder);
        QFETCH(bool, lesbar);
        QFETCH(bool, zuverlaessig);
        const std::optional<Json> j =
            json::parsen(R"({"started_at":"2025-03-01 09:05:03","ended_at":"2025-03-01 09:35:03",)" + felder + "}");
        // A number beyond double's range already fails the reader: unreadable as well.
        if (!j) {
            QVERIFY(!lesbar);
            return;
        }
        if (!lesbar) {
            QVERIFY_THROWS_EXCEPTION(Fehler, BatteryUsageSegment::ausJson(*j));
            return;
        }
        const BatteryUsageSegment s = BatteryUsageSegment::ausJson(*j);
        QCOMPARE(s.isReliable(), zuverlaessig);
        QVERIFY(std::isfinite(*s.drainPerHour()));
        QVERIFY(s.networkRequests() >= 0);
    }

    // ---- measuring ----

    void ohneZustimmung()
    {
        m_einstellungen->entfernen(QStringLiteral("diagnostic_enabled"));
        test::LogMitschrift log;
        starten();
        QVERIFY(!m_dienst->gestartet());
        QVERIFY(!m_dienst->aktuellesSegment());
        QCOMPARE(m_akku->standGelesen, 0);
        QCOMPARE(log.zeilen(), QStringList{"[I] [BATTERY] Akku-Messung nicht gestartet: keine Diagnose-Zustimmung"});
    }

    void startOeffnetSegment()
    {
        test::LogMitschrift log;
        starten();
        QVERIFY(m_dienst->gestartet());
        QVERIFY(m_dienst->abtastungLaeuft());
        QCOMPARE(m_akku->beobachtet, 1);
        const auto& s = m_dienst->aktuellesSegment();
        QVERIFY(s);
        QCOMPARE(s->startLevel, 80);
        QCOMPARE(s->startedAt, utc(2026, 3, 2, 10, 0));
        QCOMPARE(s->connectionType, std::optional<QString>(QStringLiteral("wifi")));
        QCOMPARE(log.zeilen(), QStringList{"[I] [BATTERY] Akku-Messung gestartet (Abtastung alle 15 min)"});
    }

    void abtastung_data()
    {
        QTest::addColumn<int>("stand");
        QTest::addColumn<int>("geschlossen");
        QTest::addColumn<int>("neuerStart");
        QTest::newRow("same level") << 80 << 0 << 80;
        QTest::newRow("rise of one point: gap and a new segment") << 81 << 1 << 81;
        QTest::newRow("fall of 25 is taken") << 55 << 0 << 80;
        QTest::newRow("fall of 26 is a gap") << 54 << 1 << 54;
    }

    void abtastung()
    {
        QFETCH(int, stand);
        QFETCH(int, geschlossen);
        QFETCH(int, neuerStart);
        starten();
        test::LogMitschrift log;
        probeNach15Minuten(stand);
        const auto schlange = m_dienst->warteschlange();
        QCOMPARE(schlange.size(), geschlossen);
        QCOMPARE(m_dienst->aktuellesSegment()->startLevel, neuerStart);
        QCOMPARE(m_dienst->aktuellesSegment()->endLevel, stand);
        if (geschlossen) {
            // A gap is queued even without a drop, and never reliable.
            const BatteryUsageSegment& g = schlange.first();
            QCOMPARE(g.closedReason, std::optional<BatterySegmentClose>(BatterySegmentClose::gap));
            QCOMPARE(g.endLevel, 80);
            QCOMPARE(g.endedAt, utc(2026, 3, 2, 10, 0));
            QVERIFY(!g.isReliable());
            QCOMPARE(m_dienst->aktuellesSegment()->startedAt, utc(2026, 3, 2, 10, 15));
            QCOMPARE(log.zeilen(), QStringList{"[I] [BATTERY] Akku-Fenster abgeschlossen: 0 % in 0 min, 0 Netzanfragen "
                                               "(), 0 WS-Reconnects, zuverlässig=false"});
            QCOMPARE(m_einstellungen->text(warteschlangeKey), std::optional<QString>(alsText(schlange)));
        } else {
            QVERIFY(log.zeilen().isEmpty());
        }
    }

    void rollover()
    {
        starten();
        for (int i = 1; i <= 24; ++i)
            probeNach15Minuten(80 - i);
        const auto schlange = m_dienst->warteschlange();
        QCOMPARE(schlange.size(), 1);
        const BatteryUsageSegment& r = schlange.first();
        QCOMPARE(r.closedReason, std::optional<BatterySegmentClose>(BatterySegmentClose::rollover));
        QCOMPARE(r.durationUs(), BatteryUsageSegment::rolloverUs);
        QCOMPARE(r.endLevel, 56);
        QVERIFY(r.isReliable());
        QCOMPARE(r.foregroundMs, 6 * 60 * minute);
        // The sample that ended it opens the next one.
        const auto& n = m_dienst->aktuellesSegment();
        QCOMPARE(n->startedAt, r.endedAt);
        QCOMPARE(n->startLevel, 56);
    }

    void laden_data()
    {
        QTest::addColumn<int>("standVorher");
        QTest::addColumn<int>("warteschlange");
        QTest::newRow("charging without a drop is discarded") << 80 << 0;
        QTest::newRow("charging after a drop is queued") << 78 << 1;
    }

    void laden()
    {
        QFETCH(int, standVorher);
        QFETCH(int, warteschlange);
        starten();
        probeNach15Minuten(standVorher);
        vorspulen(5 * minute);
        m_akku->ereignis(AkkuZustand::laedt);
        QVERIFY(m_dienst->laedt());
        QVERIFY(!m_dienst->aktuellesSegment());
        QVERIFY(!m_dienst->abtastungLaeuft());
        const auto schlange = m_dienst->warteschlange();
        QCOMPARE(schlange.size(), warteschlange);
        if (warteschlange) {
            QCOMPARE(schlange.first().closedReason, std::optional<BatterySegmentClose>(BatterySegmentClose::charging));
            QCOMPARE(schlange.first().foregroundMs, 20 * minute);
        }

        // No samples while charging; unplugging opens a new segment at once.
        const int gelesen = m_akku->standGelesen;
        vorspulen(60 * minute);
        QCOMPARE(m_akku->standGelesen, gelesen);
        m_akku->ereignis(AkkuZustand::voll);
        QVERIFY(m_dienst->laedt());
        m_akku->stand = 100;
        m_akku->ereignis(AkkuZustand::entlaedt);
        QVERIFY(!m_dienst->laedt());
        QCOMPARE(m_dienst->aktuellesSegment()->startLevel, 100);
        QVERIFY(m_dienst->abtastungLaeuft());
    }

    void ladenBeimStart()
    {
        m_akku->akkuZustand = AkkuZustand::angeschlossenNichtLadend;
        starten();
        QVERIFY(m_dienst->gestartet());
        QVERIFY(m_dienst->laedt());
        QVERIFY(!m_dienst->aktuellesSegment());
        QVERIFY(!m_dienst->abtastungLaeuft());
    }

    void keinLadestand_data()
    {
        QTest::addColumn<std::optional<int>>("stand");
        QTest::addColumn<bool>("wirft");
        QTest::newRow("no battery") << std::optional<int>() << false;
        QTest::newRow("above 100") << std::optional<int>(101) << false;
        QTest::newRow("below 0") << std::optional<int>(-1) << false;
        QTest::newRow("read fails") << std::optional<int>(50) << true;
    }

    void keinLadestand()
    {
        QFETCH(std::optional<int>, stand);
        QFETCH(bool, wirft);
        m_akku->stand = stand;
        m_akku->standWirft = wirft;
        starten();
        QVERIFY(m_dienst->gestartet());
        QVERIFY(!m_dienst->aktuellesSegment());
        QVERIFY(!m_dienst->abtastungLaeuft());
    }

    void ladestandZeitUeberschreitung()
    {
        m_akku->standHaengt = true;
        test::Laufend<bool> start([](BatteryUsageService* d) -> QCoro::Task<bool> {
            auto t = d->start(QStringLiteral("1.4.2"), QStringLiteral("WIN_ABC"));
            co_await t;
            co_return true;
        }(m_dienst.get()));
        vorspulen(2999);
        QVERIFY(!start.fertig());
        vorspulen(1);
        QVERIFY(start.fertig());
        QVERIFY(!m_dienst->aktuellesSegment());
        m_akku->standHaengt = false;
        m_akku->freigeben();
    }

    void vordergrundUndHintergrund()
    {
        starten();
        vorspulen(5 * minute);
        emit Dienste::hole<AppLebenszyklus>().zustandGeaendert(AppLebenszustand::hidden);
        QVERIFY(!m_dienst->imVordergrund());
        // The change itself took a sample.
        QCOMPARE(m_akku->standGelesen, 2);
        QCOMPARE(m_dienst->aktuellesSegment()->foregroundMs, 5 * minute);
        vorspulen(10 * minute); // the timer's sample
        emit Dienste::hole<AppLebenszyklus>().zustandGeaendert(AppLebenszustand::paused); // still background
        QCOMPARE(m_akku->standGelesen, 3);
        vorspulen(2 * minute);
        emit Dienste::hole<AppLebenszyklus>().zustandGeaendert(AppLebenszustand::resumed);
        QCOMPARE(m_dienst->aktuellesSegment()->foregroundMs, 5 * minute);
        QCOMPARE(m_dienst->aktuellesSegment()->backgroundMs, 12 * minute);
        QVERIFY(m_dienst->imVordergrund());
    }

    // Foreground time is what passed, whatever the wall clock did; a segment
    // the clock jumped through ends as a gap instead of taking the jump.
    void uhrSprung_data()
    {
        QTest::addColumn<qint64>("sprungMs");
        const qint64 tag = 86'400'000;
        QTest::newRow("forward a day") << tag;
        QTest::newRow("back a day") << -tag;
    }

    void uhrSprung()
    {
        QFETCH(qint64, sprungMs);
        starten();
        const QDateTime beginn = m_dienst->aktuellesSegment()->startedAt;
        vorspulen(5 * minute);
        m_uhr->setzeZeit(m_uhr->jetztZeit().addMSecs(sprungMs));
        vorspulen(1 * minute);
        emit Dienste::hole<AppLebenszyklus>().zustandGeaendert(AppLebenszustand::hidden);
        QVERIFY(test::bisWahr([this] { return m_dienst->warteschlange().size() == 1; }));
        const BatteryUsageSegment alt = m_dienst->warteschlange().first();
        QCOMPARE(alt.foregroundMs, 6 * minute);
        QCOMPARE(alt.backgroundMs, 0);
        QCOMPARE(alt.closedReason, std::optional<BatterySegmentClose>(BatterySegmentClose::gap));
        QCOMPARE(alt.startedAt, beginn);
        QCOMPARE(alt.durationUs(), 0);
    }

    // A small forward step of the wall clock (time service) is no jump.
    void kleineUhrKorrektur()
    {
        starten();
        vorspulen(5 * minute);
        m_uhr->setzeZeit(m_uhr->jetztZeit().addMSecs(BatteryUsageService::uhrSprungToleranzMs));
        probeNach15Minuten(79);
        QVERIFY(m_dienst->warteschlange().isEmpty());
        QCOMPARE(m_dienst->aktuellesSegment()->endLevel, 79);
    }

    void hintergrundVerbindungen()
    {
        test::abwarten(BatteryUsageService::noteBackgroundWsReconnect());
        test::abwarten(BatteryUsageService::noteBackgroundWsReconnect());
        QCOMPARE(m_einstellungen->ganzzahl(QStringLiteral("battery_usage_bg_ws_reconnects")), 2);
        starten(); // no segment open yet: the counter waits
        QCOMPARE(m_dienst->aktuellesSegment()->wsReconnects, 0);
        probeNach15Minuten(79);
        QCOMPARE(m_dienst->aktuellesSegment()->wsReconnects, 2);
        QCOMPARE(m_einstellungen->ganzzahl(QStringLiteral("battery_usage_bg_ws_reconnects")), 0);
        m_dienst->notePushWakeup();
        QCOMPARE(m_dienst->aktuellesSegment()->pushWakeups, 1);
    }

    // ---- counting requests ----

    void zaehlenNachZweck()
    {
        starten();
        m_server->antworte("GET", "/api/auth/heartbeat.php", TestServer::Antwort::json(R"({"success":true})"));
        m_server->antworte("GET", "/api/x.php", TestServer::Antwort::json(R"({"success":true})"));
        CircuitBreaker breaker(QStringLiteral("test"));
        ResilientHttpClient client(nullptr, &breaker, m_dienst.get());
        const QUrl beat = m_server->basis().resolved(QUrl(QStringLiteral("/api/auth/heartbeat.php")));
        const QUrl anderes = m_server->basis().resolved(QUrl(QStringLiteral("/api/x.php")));

        QCOMPARE(BatteryUsageService::currentSource(), NetworkSource::api);
        NetworkSource innen = NetworkSource::api;
        auto herzschlag = BatteryUsageService::runAs(NetworkSource::heartbeat, [&] {
            innen = BatteryUsageService::currentSource();
            return client.get(beat, {});
        });
        QCOMPARE(innen, NetworkSource::heartbeat);
        QCOMPARE(BatteryUsageService::currentSource(), NetworkSource::api);
        QCOMPARE(test::abwarten(std::move(herzschlag)).status, 200);
        QCOMPARE(test::abwarten(client.get(anderes, {})).status, 200);
        // Nested: the inner purpose holds inside, the outer one again after it.
        BatteryUsageService::runAs(NetworkSource::ticketPoll, [&] {
            BatteryUsageService::runAs(NetworkSource::ntfy, [&] { m_dienst->noteNetworkRequest(BatteryUsageService::currentSource()); });
            m_dienst->noteNetworkRequest(BatteryUsageService::currentSource());
        });

        const auto& s = m_dienst->aktuellesSegment();
        QCOMPARE(s->requestsBySource, (QList<QPair<NetworkSource, qint64>>{{NetworkSource::heartbeat, 1},
                                                                            {NetworkSource::api, 1},
                                                                            {NetworkSource::ntfy, 1},
                                                                            {NetworkSource::ticketPoll, 1}}));
        QCOMPARE(s->networkRequests(), 4);
    }

    void zaehlenOhneSegment()
    {
        m_dienst->noteNetworkRequest(NetworkSource::api);
        m_dienst->notePushWakeup();
        QVERIFY(!m_dienst->aktuellesSegment());
    }

    // ---- queue and upload ----

    void warteschlangeKappe()
    {
        QList<BatteryUsageSegment> alt;
        for (int i = 0; i < 200; ++i)
            alt << fertig(i);
        m_einstellungen->setzen(warteschlangeKey, alsText(alt));
        starten(); // no device key: nothing is sent
        QCOMPARE(m_dienst->warteschlange().size(), 200);
        probeNach15Minuten(81); // a gap closes one more
        const auto schlange = m_dienst->warteschlange();
        QCOMPARE(schlange.size(), 200);
        QCOMPARE(schlange.first().foregroundMs, 1);
        QCOMPARE(schlange.last().closedReason, std::optional<BatterySegmentClose>(BatterySegmentClose::gap));
        QVERIFY(uploads().isEmpty());
    }

    void warteschlangeUnlesbar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("behalten");
        QTest::newRow("no array") << "{\"a\":1}" << 0;
        QTest::newRow("no JSON") << "[kaputt" << 0;
        QTest::newRow("bad element after a good one")
            << "[" + QString::fromUtf8(json::schreiben(fertig(1).toJson())) + ",7,{\"started_at\":1}]" << 1;
    }

    void warteschlangeUnlesbar()
    {
        QFETCH(QString, text);
        QFETCH(int, behalten);
        m_einstellungen->setzen(warteschlangeKey, text);
        test::LogMitschrift log;
        starten();
        QCOMPARE(m_dienst->warteschlange().size(), behalten);
        QVERIFY(log.zeilen().first().startsWith("[W] [BATTERY] Akku-Warteschlange nicht lesbar: "));
    }

    void hochladen_data()
    {
        QTest::addColumn<QList<int>>("antworten");
        QTest::addColumn<int>("rest");
        QTest::addColumn<int>("anfragen");
        QTest::newRow("500 on the first batch keeps everything") << QList<int>{500} << 120 << 1;
        QTest::newRow("200, then a failure: exactly the first 50 go") << QList<int>{200, 503} << 70 << 2;
        QTest::newRow("all sent") << QList<int>{200} << 0 << 3;
    }

    void hochladen()
    {
        QFETCH(QList<int>, antworten);
        QFETCH(int, rest);
        QFETCH(int, anfragen);
        QList<TestServer::Antwort> folge;
        for (int s : antworten)
            folge << TestServer::Antwort::json(R"({"success":true})", s);
        m_server->antworteFolge("POST", uploadPfad, folge);
        mitGeraeteschluessel();
        QList<BatteryUsageSegment> alt;
        for (int i = 0; i < 120; ++i)
            alt << fertig(i);
        m_einstellungen->setzen(warteschlangeKey, alsText(alt));
        starten();
        test::LogMitschrift log;
        test::abwarten(m_dienst->flush());

        const auto gesendet = uploads();
        QCOMPARE(gesendet.size(), anfragen);
        const auto schlange = m_dienst->warteschlange();
        QCOMPARE(schlange.size(), rest);
        if (rest)
            QCOMPARE(schlange.first().foregroundMs, 120 - rest);
        QCOMPARE(m_einstellungen->text(warteschlangeKey), std::optional<QString>(alsText(schlange)));

        const TestServer::Anfrage& a = gesendet.first();
        QCOMPARE(a.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglied/1.4.2"));
        QCOMPARE(a.header("X-Device-Key"), QByteArray("schluessel-1"));
        QVERIFY(a.header("Authorization").isEmpty());
        const Json body = *json::parsen(a.body);
        QCOMPARE(test::jsonSchluessel(body),
                 (QStringList{"device_id", "platform", "os_version", "app_version", "segments"}));
        QCOMPARE(body["device_id"], Json("WIN_ABC"));
        QCOMPARE(body["platform"], Json("windows"));
        QCOMPARE(body["os_version"], Json(json::s(Plattform::osVersion())));
        QCOMPARE(body["app_version"], Json("1.4.2"));
        QCOMPARE(body["segments"].size(), 50u);
        QCOMPARE(body["segments"][0], alt[0].toJson());
        QCOMPARE(body["segments"][49], alt[49].toJson());
        if (antworten.first() == 500)
            QCOMPARE(log.zeilen(), QStringList{"[W] [BATTERY] Akku-Meldung fehlgeschlagen: HTTP 500"});
        else
            QCOMPARE(log.zeilen().first(), "[I] [BATTERY] 50 Akku-Fenster gemeldet");
    }

    // While a batch is on its way the queue changes (a close at the cap drops
    // the oldest, which is in the batch): the reply removes exactly the sent ones.
    void gesendeteNachIdentitaet()
    {
        mitGeraeteschluessel();
        QList<BatteryUsageSegment> alt;
        for (int i = 0; i < 200; ++i)
            alt << fertig(i);
        m_einstellungen->setzen(warteschlangeKey, alsText(alt));
        starten();
        int n = 0;
        m_server->antworteMit("POST", uploadPfad, [&](const TestServer::Anfrage&) {
            if (++n > 1)
                return TestServer::Antwort::json("{}", 500);
            m_akku->stand = 81;
            emit Dienste::hole<AppLebenszyklus>().zustandGeaendert(AppLebenszustand::hidden); // a sample: gap
            return TestServer::Antwort::json(R"({"success":true})");
        });
        test::abwarten(m_dienst->flush());
        QCOMPARE(n, 2);
        const auto schlange = m_dienst->warteschlange();
        QCOMPARE(schlange.size(), 151);
        QCOMPARE(schlange.first().foregroundMs, 50);
        QCOMPARE(schlange.last().closedReason, std::optional<BatterySegmentClose>(BatterySegmentClose::gap));
    }

    void hochladenNachSchliessen()
    {
        mitGeraeteschluessel();
        starten();
        probeNach15Minuten(81);
        QVERIFY(hochladenFertig());
        QCOMPARE(uploads().size(), 1);
        QVERIFY(m_dienst->warteschlange().isEmpty());
    }

    void hochladenOhneSchluessel()
    {
        QList<BatteryUsageSegment> alt{fertig(1)};
        m_einstellungen->setzen(warteschlangeKey, alsText(alt));
        starten();
        test::abwarten(m_dienst->flush());
        QVERIFY(uploads().isEmpty());
        QCOMPARE(m_dienst->warteschlange().size(), 1);
    }

    void hochladenOhneVerbindung()
    {
        mitGeraeteschluessel();
        QList<BatteryUsageSegment> alt{fertig(1)};
        m_einstellungen->setzen(warteschlangeKey, alsText(alt));
        starten();
        m_server.reset(); // nobody listens any more
        test::LogMitschrift log;
        test::abwarten(m_dienst->flush());
        QCOMPARE(m_dienst->warteschlange().size(), 1);
        QCOMPARE(log.zeilen().size(), 1);
        QVERIFY(log.zeilen().first().startsWith("[D] [BATTERY] Akku-Meldung verschoben: "));
    }

    void stopLeert()
    {
        QList<BatteryUsageSegment> alt{fertig(1), fertig(2)};
        m_einstellungen->setzen(warteschlangeKey, alsText(alt));
        starten();
        QCOMPARE(m_dienst->warteschlange().size(), 2);
        test::LogMitschrift log;
        test::abwarten(m_dienst->stop());
        QVERIFY(!m_dienst->gestartet());
        QVERIFY(!m_dienst->aktuellesSegment());
        QVERIFY(!m_dienst->abtastungLaeuft());
        QVERIFY(m_dienst->warteschlange().isEmpty());
        QCOMPARE(m_einstellungen->text(warteschlangeKey), std::optional<QString>(QStringLiteral("[]")));
        QCOMPARE(log.zeilen(), QStringList{"[I] [BATTERY] Akku-Messung widerrufen, Warteschlange geleert"});
        // Nothing is measured any more.
        const int gelesen = m_akku->standGelesen;
        vorspulen(60 * minute);
        m_akku->ereignis(AkkuZustand::laedt);
        QCOMPARE(m_akku->standGelesen, gelesen);
        QVERIFY(!m_dienst->aktuellesSegment());
    }

    void stopOhneStart()
    {
        m_einstellungen->setzen(warteschlangeKey, alsText({fertig(1)}));
        test::abwarten(m_dienst->stop());
        QCOMPARE(m_einstellungen->text(warteschlangeKey), std::optional<QString>(QStringLiteral("[]")));
    }
};

QTEST_GUILESS_MAIN(TestBatteryUsageService)
#include "test_batteryusageservice.moc"
