#include "JsonSchluessel.h"
#include "Abwarten.h"
#include "DebugMitschrift.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "ServerUmgebung.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/background/EnergiepolitikWaechter.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Konnektivitaet.h"
#include "services/platform/Plattform.h"
#include "services/platform/Stromquelle.h"
#include "services/telemetry/BatteryUsageService.h"
#include "services/telemetry/DiagnosticService.h"

#include <QCoreApplication>
#include <QFloat16>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <norvana/BuildSettings.h>

using namespace norvana;
using test::TestServer;

namespace {

const char* const berichtPfad = "/api/diagnostic/log.php";

} // namespace

class TestDiagnosticService : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ServerUmgebung> m_umgebung;
    test::FakeUhr* m_uhr = nullptr;
    TestServer* m_server = nullptr;
    SpeicherEinstellungen* m_einstellungen = nullptr;
    test::FakeStromquelle* m_akku = nullptr;
    std::unique_ptr<DiagnosticService> m_dienst;
    std::unique_ptr<QSignalSpy> m_enden;

    QList<TestServer::Anfrage> berichte() const { return m_server->anfragenAn(QString::fromLatin1(berichtPfad)); }
    // n reports reached the server and have ended (before the test clock may move on:
    // each report's time limit runs on it).
    bool berichteSind(int n) const
    {
        return test::bisWahr([this, n] { return berichte().size() >= n && m_enden->count() >= n; }) &&
               berichte().size() == n;
    }
    // Waits until the report attempts the test started have ended.
    bool beendet(QSignalSpy& spy, int n) const { return test::bisWahr([&] { return spy.count() >= n; }); }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_umgebung = std::make_unique<test::ServerUmgebung>(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7, 120)));
        m_uhr = &m_umgebung->uhr();
        m_server = &m_umgebung->server();
        m_einstellungen = &m_umgebung->einstellungen();
        m_akku = &m_umgebung->akku();
        QVERIFY(m_umgebung->starten());
        m_server->antworte("POST", berichtPfad, TestServer::Antwort::json(R"({"success":true})"));
        m_dienst = std::make_unique<DiagnosticService>();
        m_enden = std::make_unique<QSignalSpy>(m_dienst.get(), &DiagnosticService::berichtBeendet);
    }

    void cleanup()
    {
        // Every report that reached the server has ended (its time limit runs on the test clock).
        QVERIFY(test::bisWahr([this] { return m_enden->count() >= berichte().size(); }));
        m_enden.reset();
        m_dienst.reset();
        Dienste::setze<EnergiepolitikWaechter>(nullptr);
        m_umgebung.reset();
    }

    void bericht()
    {
        QSignalSpy spy(m_dienst.get(), &DiagnosticService::berichtBeendet);
        test::DebugMitschrift konsole;
        test::abwarten(m_dienst->start());
        QVERIFY(berichteSind(1));
        QVERIFY(beendet(spy, 1));
        QCOMPARE(spy.first().first().toInt(), 200);

        const QString id = *m_dienst->anonymousId();
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(id).hasMatch());
        QCOMPARE(m_einstellungen->text("diagnostic_anonymous_id"), std::optional<QString>(id));
        QCOMPARE(konsole.mit("[Diagnostic]"),
                 (QStringList{"[Diagnostic] Started (anonymous_id=" + id + ")", "[Diagnostic] Sent successfully"}));

        const TestServer::Anfrage a = berichte().first();
        QCOMPARE(a.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglieder-windows/1.0"));
        QCOMPARE(a.header("X-Diag-Key"), QByteArray(build::diagnoseSchluessel));
        QVERIFY(a.header("X-Device-Key").isEmpty());
        QVERIFY(a.header("Authorization").isEmpty());
        const Json j = *json::parsen(a.body);
        QCOMPARE(test::jsonSchluessel(j),
                 (QStringList{"timestamp", "anonymous_id", "user_role", "app_state", "last_screen", "session_start",
                              "session_duration_seconds", "is_connected", "platform", "platform_version", "locale",
                              "battery_level", "battery_state", "recent_errors", "recent_actions", "memory_usage"}));
        QCOMPARE(j["timestamp"], Json("2026-03-02T09:05:07.120"));
        QCOMPARE(j["anonymous_id"], Json(json::s(id)));
        QVERIFY(j["user_role"].is_null());
        QCOMPARE(j["app_state"], Json("running"));
        QCOMPARE(j["last_screen"], Json("unknown"));
        QCOMPARE(j["session_start"], Json("2026-03-02T09:05:07.120"));
        QCOMPARE(j["session_duration_seconds"], Json(0));
        QCOMPARE(j["is_connected"], Json(false));
        QCOMPARE(j["platform"], Json("windows"));
        QCOMPARE(j["platform_version"], Json(json::s(Plattform::osVersion())));
        QCOMPARE(j["locale"], Json(json::s(QLocale::system().name())));
        QCOMPARE(j["battery_level"], Json(80));
        QCOMPARE(j["battery_state"], Json("discharging"));
        QCOMPARE(j["recent_errors"], Json::array());
        QCOMPARE(j["recent_actions"], Json::array());
        QCOMPARE(j["memory_usage"], (Json{{"pid", QCoreApplication::applicationPid()}}));
    }

    void kennungBleibt()
    {
        m_einstellungen->setzen("diagnostic_anonymous_id", "0123456789abcdef0123456789abcdef");
        test::abwarten(m_dienst->start());
        QCOMPARE(m_dienst->anonymousId(), std::optional<QString>("0123456789abcdef0123456789abcdef"));
        QVERIFY(berichteSind(1));
        QCOMPARE((*json::parsen(berichte().first().body))["anonymous_id"], Json("0123456789abcdef0123456789abcdef"));
    }

    void zaehltAlsDiagnose()
    {
        m_einstellungen->setzen("diagnostic_enabled", true);
        auto akku = std::make_shared<BatteryUsageService>();
        Dienste::setze<BatteryUsageService>(akku);
        test::abwarten(akku->start("1.0.0", "unknown"));
        QSignalSpy spy(m_dienst.get(), &DiagnosticService::berichtBeendet);
        test::abwarten(m_dienst->start());
        QVERIFY(beendet(spy, 1));
        QCOMPARE(akku->aktuellesSegment()->requestsBySource,
                 (QList<QPair<NetworkSource, qint64>>{{NetworkSource::diagnostic, 1}}));
        test::abwarten(akku->stop());
        Dienste::setze<BatteryUsageService>(nullptr);
    }

    void zeitraum_data()
    {
        QTest::addColumn<int>("stand");
        QTest::addColumn<qint64>("periodeS");
        QTest::newRow("factor 1.0") << 80 << qint64(900);
        QTest::newRow("factor 2.0") << 45 << qint64(1800);
        QTest::newRow("factor 4.0") << 15 << qint64(3600);
    }

    void zeitraum()
    {
        QFETCH(int, stand);
        QFETCH(qint64, periodeS);
        m_akku->stand = stand;
        test::abwarten(Dienste::hole<EnergiepolitikWaechter>().auffrischen());
        test::abwarten(m_dienst->start());
        QCOMPARE(m_dienst->sendeIntervallMs(), periodeS * 1000);
        QVERIFY(berichteSind(1));
        m_uhr->vorspulen(periodeS * 1000 - 1);
        QCOMPARE(berichte().size(), 1);
        m_uhr->vorspulen(1);
        QVERIFY(berichteSind(2));
        m_uhr->vorspulen(periodeS * 1000);
        QVERIFY(berichteSind(3));

        // A later change of the policy does not move the running timer.
        m_akku->stand = 90;
        test::abwarten(Dienste::hole<EnergiepolitikWaechter>().auffrischen());
        QCOMPARE(m_dienst->sendeIntervallMs(), periodeS * 1000);
    }

    void neustartErsetztZeitgeber()
    {
        test::abwarten(m_dienst->start());
        QVERIFY(berichteSind(1));
        m_uhr->vorspulen(600'000);
        QCOMPARE(berichte().size(), 1);
        test::abwarten(m_dienst->start());
        QVERIFY(berichteSind(2));
        m_uhr->vorspulen(899'999);
        QCOMPARE(berichte().size(), 2);
        m_uhr->vorspulen(1);
        QVERIFY(berichteSind(3));
    }

    void akku_data()
    {
        QTest::addColumn<std::optional<int>>("stand");
        QTest::addColumn<bool>("wirft");
        QTest::addColumn<bool>("haengt");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("zustand");
        QTest::addColumn<qint64>("dauerMs");
        QTest::addColumn<int>("meldungen");
        QTest::newRow("read at once") << std::optional<int>(57) << false << false << 57 << "discharging" << qint64(0) << 0;
        QTest::newRow("-1 twice") << std::optional<int>(-1) << false << false << -1 << "error" << qint64(300) << 0;
        QTest::newRow("no battery") << std::optional<int>() << false << false << -1 << "error" << qint64(300) << 0;
        QTest::newRow("errors") << std::optional<int>(50) << true << false << -1 << "error" << qint64(300) << 2;
        QTest::newRow("no answer") << std::optional<int>(50) << false << true << -1 << "error" << qint64(6300) << 2;
    }

    void akku()
    {
        QFETCH(std::optional<int>, stand);
        QFETCH(bool, wirft);
        QFETCH(bool, haengt);
        QFETCH(int, level);
        QFETCH(QString, zustand);
        QFETCH(qint64, dauerMs);
        QFETCH(int, meldungen);
        m_akku->stand = stand;
        m_akku->standWirft = wirft;
        m_akku->standHaengt = haengt;
        test::DebugMitschrift konsole;
        test::Laufend<std::pair<int, QString>> lesen(m_dienst->_getBatteryInfo());
        if (dauerMs > 0) {
            m_uhr->vorspulen(dauerMs - 1);
            QVERIFY(!lesen.fertig());
            m_uhr->vorspulen(1);
        }
        QVERIFY(lesen.fertig());
        QCOMPARE(lesen.wert().first, level);
        QCOMPARE(lesen.wert().second, zustand);
        QCOMPARE(m_akku->standGelesen, dauerMs > 0 ? 2 : 1);
        const QStringList zeilen = konsole.mit("[Diagnostic] Battery attempt");
        QCOMPARE(zeilen.size(), meldungen);
        if (meldungen) {
            QVERIFY(zeilen[0].startsWith("[Diagnostic] Battery attempt 1 failed: "));
            QVERIFY(zeilen[1].startsWith("[Diagnostic] Battery attempt 2 failed: "));
        }
        m_akku->standHaengt = false;
        m_akku->freigeben();
    }

    void akkuZustaende_data()
    {
        QTest::addColumn<int>("zustand");
        QTest::addColumn<QString>("name");
        QTest::newRow("full") << int(AkkuZustand::voll) << "full";
        QTest::newRow("charging") << int(AkkuZustand::laedt) << "charging";
        QTest::newRow("connected") << int(AkkuZustand::angeschlossenNichtLadend) << "connected_not_charging";
        QTest::newRow("discharging") << int(AkkuZustand::entlaedt) << "discharging";
        QTest::newRow("unknown") << int(AkkuZustand::unbekannt) << "unknown";
    }

    void akkuZustaende()
    {
        QFETCH(int, zustand);
        QFETCH(QString, name);
        m_akku->akkuZustand = AkkuZustand(zustand);
        QCOMPARE(test::abwarten(m_dienst->_getBatteryInfo()).second, name);
    }

    void aktionen()
    {
        for (int i = 1; i <= 25; ++i) {
            m_dienst->setScreen(QStringLiteral("s%1").arg(i));
            m_uhr->vorspulen(1000);
        }
        QCOMPARE(m_dienst->lastScreen(), QStringLiteral("s25"));
        const QStringList a = m_dienst->recentActions();
        QCOMPARE(a.size(), 20);
        QCOMPARE(a.first(), QStringLiteral("[2026-03-02T09:05:12.120] screen:s6"));
        QCOMPARE(a.last(), QStringLiteral("[2026-03-02T09:05:31.120] screen:s25"));
        const Json j = m_dienst->_payload(50, "discharging");
        QCOMPARE(j["recent_actions"].size(), 10u);
        QCOMPARE(j["recent_actions"][0], Json("[2026-03-02T09:05:12.120] screen:s6"));
        QCOMPARE(j["recent_actions"][9], Json("[2026-03-02T09:05:21.120] screen:s15"));
        QCOMPARE(j["last_screen"], Json("s25"));
    }

    void sitzungUndRolle()
    {
        m_dienst->setUser("mitglied");
        m_uhr->vorspulen(100'000);
        test::abwarten(m_dienst->start());
        // start clears the role set before it.
        QVERIFY(!m_dienst->userRole());
        m_uhr->vorspulen(30'999);
        m_dienst->setUser("mitglied");
        const Json j = m_dienst->_payload(50, "discharging");
        QCOMPARE(j["user_role"], Json("mitglied"));
        QCOMPARE(j["session_duration_seconds"], Json(30));
        QCOMPARE(j["session_start"], Json("2026-03-02T09:06:47.120"));
    }

    // The session's length is time that passed, whatever the wall clock did.
    void sitzungBeiUhrSprung_data()
    {
        QTest::addColumn<qint64>("sprungMs");
        QTest::newRow("back an hour") << qint64(-3'600'000);
        QTest::newRow("forward a day") << qint64(86'400'000);
    }

    void sitzungBeiUhrSprung()
    {
        QFETCH(qint64, sprungMs);
        test::abwarten(m_dienst->start());
        m_uhr->vorspulen(20'000);
        m_uhr->setzeZeit(m_uhr->jetztZeit().addMSecs(sprungMs));
        m_uhr->vorspulen(10'000);
        const Json j = m_dienst->_payload(50, "discharging");
        QCOMPARE(j["session_duration_seconds"], Json(30));
    }

    void fehlschlag_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("haengt");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("HTTP 500: nothing printed") << 500 << false << "";
        QTest::newRow("no answer in 5 s") << 0 << true << "[Diagnostic] Failed to send: ";
    }

    void fehlschlag()
    {
        QFETCH(int, status);
        QFETCH(bool, haengt);
        QFETCH(QString, zeile);
        TestServer::Antwort antwort = TestServer::Antwort::json("{}", haengt ? 200 : status);
        antwort.haengen = haengt;
        m_server->antworte("POST", berichtPfad, antwort);
        QSignalSpy spy(m_dienst.get(), &DiagnosticService::berichtBeendet);
        test::DebugMitschrift konsole;
        test::abwarten(m_dienst->start());
        QVERIFY(test::bisWahr([this] { return berichte().size() == 1; }));
        if (haengt) {
            m_uhr->vorspulen(4999);
            QVERIFY(test::warteschlangeAbarbeiten());
            QCOMPARE(spy.count(), 0);
            m_uhr->vorspulen(1);
        }
        QVERIFY(beendet(spy, 1));
        QCOMPARE(spy.first().first().toInt(), status);
        const QStringList z = konsole.mit("[Diagnostic] ").mid(1); // after "Started"
        if (zeile.isEmpty()) {
            QVERIFY(z.isEmpty());
        } else {
            QCOMPARE(z.size(), 1);
            QVERIFY(z.first().startsWith(zeile));
        }
        // Nothing is kept for later: the next tick sends one fresh report.
        m_server->antworte("POST", berichtPfad, TestServer::Antwort::json(R"({"success":true})"));
        m_uhr->vorspulen(haengt ? 895'000 : 900'000);
        QVERIFY(berichteSind(2));
    }

    void zustimmungLesen_data()
    {
        QTest::addColumn<QVariant>("gefragt");
        QTest::addColumn<QVariant>("erlaubt");
        QTest::addColumn<bool>("zeigen");
        QTest::addColumn<bool>("aktiv");
        QTest::newRow("first start") << QVariant() << QVariant() << true << false;
        QTest::newRow("answered no") << QVariant(true) << QVariant(false) << false << false;
        QTest::newRow("answered yes") << QVariant(true) << QVariant(true) << false << true;
        QTest::newRow("asked false") << QVariant(false) << QVariant() << true << false;
    }

    void zustimmungLesen()
    {
        QFETCH(QVariant, gefragt);
        QFETCH(QVariant, erlaubt);
        QFETCH(bool, zeigen);
        QFETCH(bool, aktiv);
        if (gefragt.isValid())
            m_einstellungen->setzen("diagnostic_asked", gefragt);
        if (erlaubt.isValid())
            m_einstellungen->setzen("diagnostic_enabled", erlaubt);
        QCOMPARE(test::abwarten(shouldShowDiagnosticConsent()), zeigen);
        QCOMPARE(test::abwarten(isDiagnosticEnabled()), aktiv);
    }

    void zustimmungSetzen_data()
    {
        QTest::addColumn<bool>("lief");
        QTest::addColumn<bool>("ja");
        QTest::newRow("yes") << false << true;
        QTest::newRow("no") << false << false;
        QTest::newRow("no while measuring") << true << false;
    }

    // The answer is stored before the telemetry starts: it starts only with consent.
    void zustimmungSetzen()
    {
        QFETCH(bool, lief);
        QFETCH(bool, ja);
        DeviceKeyService geraete;
        auto gemessen = std::make_shared<BatteryUsageService>(&geraete);
        BatteryUsageService& messung = *gemessen;
        Dienste::setze<BatteryUsageService>(gemessen);
        m_einstellungen->setzen("battery_usage_segments_v1", "[{\"alt\":1}]");
        if (lief) {
            m_einstellungen->setzen("diagnostic_enabled", true);
            test::abwarten(messung.start("1.0", "geraet"));
            QVERIFY(messung.gestartet());
        }

        test::abwarten(m_dienst->zustimmungSetzen(ja));
        QCOMPARE(m_einstellungen->wahrheit("diagnostic_asked"), std::optional<bool>(true));
        QCOMPARE(m_einstellungen->wahrheit("diagnostic_enabled"), std::optional<bool>(ja));
        QCOMPARE(messung.gestartet(), ja);
        if (ja) {
            QVERIFY(berichteSind(1));
            QCOMPARE(m_dienst->sendeIntervallMs(), DiagnosticService::basisIntervallMs);
        } else {
            QCOMPARE(m_einstellungen->text("battery_usage_segments_v1"), std::optional<QString>("[]"));
            QCOMPARE(m_dienst->sendeIntervallMs(), 0);
            QTest::qWait(50);
            QVERIFY(berichte().isEmpty());
        }
        test::abwarten(messung.stop());
        Dienste::setze<BatteryUsageService>(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestDiagnosticService)
#include "test_diagnosticservice.moc"
