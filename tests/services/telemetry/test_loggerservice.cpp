#include "JsonSchluessel.h"
#include "Abwarten.h"
#include "DebugMitschrift.h"
#include "FakeDeviceInfoProvider.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/telemetry/LogServerAnbindung.h"
#include "utils/Fehler.h"

#include <QFloat16>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const char* const logUploadPfad = "/api/logs/mitglieder_windows.php";

// A secure store that fails every operation.
class KaputterSpeicher final : public SichererSpeicher
{
public:
    QCoro::Task<std::optional<QString>> lesen(QString) override
    {
        throw SpeicherFehler("no secret service");
        co_return std::nullopt;
    }
    QCoro::Task<> schreiben(QString, QString) override
    {
        throw SpeicherFehler("no secret service");
        co_return;
    }
    QCoro::Task<> loeschen(QString) override
    {
        throw SpeicherFehler("no secret service");
        co_return;
    }
};

QCoro::Task<QString> fassung(QString v)
{
    co_return v;
}

} // namespace

class TestLoggerService : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<FluechtigerSpeicher> m_speicher;
    std::unique_ptr<LoggerService> m_log;

    QList<TestServer::Anfrage> uploads() const { return m_server->anfragenAn(QString::fromLatin1(logUploadPfad)); }

    // Waits for the end of the upload the last call started.
    bool uploadEnde(QSignalSpy& spy, int anzahl = 1) { return test::bisWahr([&] { return spy.count() >= anzahl; }); }

    QStringList nachrichten(const QList<LogEntry>& liste) const
    {
        QStringList m;
        for (const LogEntry& e : liste)
            m << e.message();
        return m;
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7, 120)));
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        m_server->antworte("POST", logUploadPfad, TestServer::Antwort::json(R"({"success":true})"));
        test::serverAuf(m_server->basis());
        m_speicher = std::make_shared<FluechtigerSpeicher>();
        Plattform::setze<SichererSpeicher>(m_speicher);
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        m_log = std::make_unique<LoggerService>(std::make_unique<LogServerAnbindung>());
    }

    void cleanup()
    {
        // Services' timers go before the clock they run on.
        Dienste::zuruecksetzen();
        m_log.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    void textForm_data()
    {
        QTest::addColumn<LogLevel>("level");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("text");
        QTest::newRow("warning with tag") << LogLevel::warning << "API" << "09:05:07 [W] [API] message";
        QTest::newRow("debug") << LogLevel::debug << "SYS" << "09:05:07 [D] [SYS] message";
        QTest::newRow("info without tag") << LogLevel::info << "" << "09:05:07 [I] message";
        QTest::newRow("error") << LogLevel::error << "FEHLER" << "09:05:07 [E] [FEHLER] message";
    }

    void textForm()
    {
        QFETCH(LogLevel, level);
        QFETCH(QString, tag);
        QFETCH(QString, text);
        m_log->log(QStringLiteral("message"), level, tag.isEmpty() ? std::nullopt : std::optional<QString>(tag));
        QCOMPARE(m_log->eintraege().last().toString(), text);
    }

    void jsonForm()
    {
        m_log->log(QStringLiteral("hallo"), LogLevel::warning, std::nullopt,
                   Json{{"stack", "s"}, {"message", "überschrieben"}, {"count", 2}});
        const Json j = m_log->eintraege().last().alsJson();
        QCOMPARE(test::jsonSchluessel(j), (QStringList{"stack", "message", "count", "timestamp", "level", "tag"}));
        QCOMPARE(j["message"], Json("hallo"));
        QCOMPARE(j["timestamp"], Json("2026-03-02T09:05:07.120"));
        QCOMPARE(j["level"], Json("warning"));
        QVERIFY(j["tag"].is_null());
        QCOMPARE(j["count"], Json(2));
    }

    void kappe()
    {
        for (int i = 1; i <= 501; ++i)
            m_log->info(QStringLiteral("T"), QString::number(i));
        QCOMPARE(m_log->eintraege().size(), 500);
        QCOMPARE(m_log->eintraege().first().message(), QStringLiteral("2"));
        QCOMPARE(m_log->eintraege().last().message(), QStringLiteral("501"));
        const auto puffer = m_log->uploadPuffer();
        QCOMPARE(puffer.size(), 500);
        QCOMPARE(puffer.first().message(), QStringLiteral("2"));
    }

    void uploadKoerper()
    {
        test::abwarten(m_log->init());
        const QString id = *m_log->deviceId();
        m_log->startUpload(std::nullopt, QStringLiteral("1.4.2"));
        QSignalSpy spy(m_log.get(), &LoggerService::uploadBeendet);
        m_log->error(QStringLiteral("API"), QStringLiteral("kaputt"));
        QVERIFY(uploadEnde(spy));
        QCOMPARE(spy.first().first().toBool(), true);

        const auto anfragen = uploads();
        QCOMPARE(anfragen.size(), 1);
        const TestServer::Anfrage& a = anfragen.first();
        QCOMPARE(a.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        // Exactly these: no user agent, language or encoding of the HTTP layer's own.
        QCOMPARE(a.kopfNamen(), (QList<QByteArray>{"host", "content-type", "content-length"}));
        QVERIFY(a.header("Authorization").isEmpty());
        QVERIFY(a.header("X-Device-Key").isEmpty());
        const Json body = *json::parsen(a.body);
        QCOMPARE(test::jsonSchluessel(body),
                 (QStringList{"mitgliedernummer", "device_id", "platform", "app_version", "logs"}));
        QCOMPARE(body["mitgliedernummer"], Json(json::s(id)));
        QCOMPARE(body["device_id"], Json(json::s(id)));
        QCOMPARE(body["platform"], Json("windows"));
        QCOMPARE(body["app_version"], Json("1.4.2"));
        QCOMPARE(body["logs"].size(), 3u); // initialised, upload started, the error
        QCOMPARE(test::jsonSchluessel(body["logs"][2]), (QStringList{"timestamp", "message", "level", "tag"}));
        QCOMPARE(body["logs"][2]["message"], Json("kaputt"));
        QCOMPARE(body["logs"][0]["message"],
                 Json(json::s(QStringLiteral("Logger initialized: deviceId=%1, machine=%2").arg(id, *m_log->machineName()))));
        QCOMPARE(body["logs"][1]["message"],
                 Json(json::s(QStringLiteral("Log upload started for %1 v1.4.2 (every 300s)").arg(id))));
        QVERIFY(m_log->uploadPuffer().isEmpty());
    }

    // A refused upload keeps every entry, in log order before those logged meanwhile.
    void fehlschlagBehaeltAlles()
    {
        m_server->antworteMit("POST", logUploadPfad, [this](const TestServer::Anfrage&) {
            m_log->info(QStringLiteral("T"), QStringLiteral("waehrenddessen"));
            return TestServer::Antwort::json("<html>Fehler</html>", 500);
        });
        m_log->startUpload(QStringLiteral("M10001"), QStringLiteral("1.0.0"));
        m_log->info(QStringLiteral("T"), QStringLiteral("vorher"));
        QSignalSpy spy(m_log.get(), &LoggerService::uploadBeendet);
        m_log->error(QStringLiteral("T"), QStringLiteral("kaputt"));
        QVERIFY(uploadEnde(spy));
        QCOMPARE(spy.first().first().toBool(), false);
        QCOMPARE(nachrichten(m_log->uploadPuffer()),
                 (QStringList{"Log upload started for M10001 v1.0.0 (every 300s)", "vorher", "kaputt", "waehrenddessen"}));
        QVERIFY(m_log->letzterUpload());

        // Filled past the cap, the oldest entries go first.
        for (int i = 0; i < 497; ++i)
            m_log->info(QStringLiteral("T"), QString::number(i));
        const auto puffer = m_log->uploadPuffer();
        QCOMPARE(puffer.size(), 500);
        QCOMPARE(puffer.first().message(), QStringLiteral("vorher"));
    }

    // The dashboard's sign-out or the end of the program can take the logger away
    // while an upload is on its way; its answer then finds nobody to tell.
    void loggerWegWaehrendUpload()
    {
        test::DebugMitschrift mitschrift;
        bool angekommen = false;
        m_server->antworteMit("POST", logUploadPfad, [this, &angekommen](const TestServer::Anfrage&) {
            angekommen = true;
            m_log.reset();
            return TestServer::Antwort::json(R"({"success":true})");
        });
        m_log->startUpload(QStringLiteral("M10001"), QStringLiteral("1.0.0"));
        m_log->error(QStringLiteral("T"), QStringLiteral("kaputt"));
        QVERIFY(test::bisWahr([&] { return angekommen; }));
        QVERIFY(!m_log);
        // The upload ends after the logger is gone (its client went with it).
        QVERIFY(test::bisWahr([&] { return !mitschrift.mit(QStringLiteral("[LOG] Upload")).isEmpty(); }));
    }

    void verbindungsfehlerBehaeltAlles()
    {
        m_server.reset(); // nobody listens any more
        m_log->startUpload(QStringLiteral("M10001"), QStringLiteral("1.0.0"));
        QSignalSpy spy(m_log.get(), &LoggerService::uploadBeendet);
        m_log->error(QStringLiteral("T"), QStringLiteral("kaputt"));
        QVERIFY(uploadEnde(spy));
        QCOMPARE(m_log->uploadPuffer().size(), 2);
    }

    void periodisch()
    {
        m_log->startUpload(QStringLiteral("M10001"), QStringLiteral("1.0.0"));
        QVERIFY(m_log->uploadAktiv());
        QSignalSpy spy(m_log.get(), &LoggerService::uploadBeendet);
        m_log->info(QStringLiteral("T"), QStringLiteral("eins"));
        m_uhr->vorspulen(299999);
        QVERIFY(uploads().isEmpty());
        m_uhr->vorspulen(1);
        QVERIFY(uploadEnde(spy));
        QCOMPARE(uploads().size(), 1);
        QVERIFY(m_log->uploadPuffer().isEmpty());

        m_log->stopUpload();
        QVERIFY(!m_log->uploadAktiv());
        m_uhr->vorspulen(600000);
        QCOMPARE(uploads().size(), 1);
        QCOMPARE(m_log->eintraege().last().message(), QStringLiteral("Log upload stopped"));
    }

    // Periodic mode: an error uploads at once outside the window, inside it waits for the tick.
    void fehlerImFenster()
    {
        m_log->startUpload(QStringLiteral("M10001"), QStringLiteral("1.0.0"));
        QSignalSpy spy(m_log.get(), &LoggerService::uploadBeendet);
        m_log->error(QStringLiteral("T"), QStringLiteral("erster"));
        QVERIFY(uploadEnde(spy));
        QCOMPARE(uploads().size(), 1);
        const QDateTime erster = *m_log->letzterUpload();
        m_uhr->vorspulen(10000);
        m_log->error(QStringLiteral("T"), QStringLiteral("zweiter"));
        // An attempt would have started at once, taking the buffer.
        QVERIFY(!m_log->fehlerTimerWartet());
        QCOMPARE(*m_log->letzterUpload(), erster);
        QCOMPARE(m_log->uploadPuffer().size(), 1);
        m_uhr->vorspulen(290000);
        QVERIFY(uploadEnde(spy, 2));
        QCOMPARE(uploads().size(), 2);
    }

    void fehlerTagZaehltAlsFehler()
    {
        m_log->startUpload(QStringLiteral("M10001"), QStringLiteral("1.0.0"));
        QSignalSpy spy(m_log.get(), &LoggerService::uploadBeendet);
        m_log->fehlerZeile(QStringLiteral("Framework-Fehler"), Json{{"count", 1}}, LogLevel::warning);
        QVERIFY(uploadEnde(spy));
        const Json body = *json::parsen(uploads().first().body);
        QCOMPARE(body["logs"].back()["tag"], Json("FEHLER"));
        QCOMPARE(body["logs"].back()["count"], Json(1));
    }

    void ohneUploadKeinSenden()
    {
        m_log->error(QStringLiteral("T"), QStringLiteral("kaputt"));
        QVERIFY(!m_log->letzterUpload());
        QCOMPARE(m_log->uploadPuffer().size(), 1);
    }

    // Errors-only mode: an error 100 s after the last attempt waits 200 s; no second timer.
    void nurFehler()
    {
        test::abwarten(m_log->init());
        QSignalSpy spy(m_log.get(), &LoggerService::uploadBeendet);
        m_log->nurFehlerHochladen(fassung(QStringLiteral("2.0.0")));
        QVERIFY(test::bisWahr([&] { return !m_log->appVersion().value_or(QString()).isEmpty(); }));
        m_log->error(QStringLiteral("T"), QStringLiteral("erster"));
        QVERIFY(uploadEnde(spy));
        QCOMPARE(uploads().size(), 1);
        QCOMPARE((*json::parsen(uploads().first().body))["app_version"], Json("2.0.0"));

        m_uhr->vorspulen(100000);
        m_log->error(QStringLiteral("T"), QStringLiteral("zweiter"));
        QVERIFY(m_log->fehlerTimerWartet());
        m_uhr->vorspulen(50000);
        m_log->error(QStringLiteral("T"), QStringLiteral("dritter"));
        m_uhr->vorspulen(149999);
        QCOMPARE(uploads().size(), 1);
        m_uhr->vorspulen(1);
        QVERIFY(uploadEnde(spy, 2));
        QCOMPARE(uploads().size(), 2);
        QCOMPARE((*json::parsen(uploads().last().body))["logs"].size(), 2u);
        QVERIFY(!m_log->fehlerTimerWartet());
    }

    void nurFehlerMitGespeicherterNummer()
    {
        Plattform::hole<Einstellungen>().setzen(QStringLiteral("current_mitgliedernummer"), QStringLiteral("M20002"));
        m_log->error(QStringLiteral("T"), QStringLiteral("vor dem Einrichten"));
        QSignalSpy spy(m_log.get(), &LoggerService::uploadBeendet);
        m_log->nurFehlerHochladen(fassung(QStringLiteral("2.0.0")));
        test::abwarten(m_log->fehlerHochladen());
        QCOMPARE(spy.count(), 1);
        QCOMPARE((*json::parsen(uploads().first().body))["mitgliedernummer"], Json("M20002"));
    }

    void uploadSchluessel_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<bool>("gesetzt");
        QTest::addColumn<QString>("schluessel");
        QTest::newRow("member number") << "M10001" << true << "M10001";
        QTest::newRow("disallowed characters removed") << " M-10 001/ä_x" << true << "M-10001_x";
        QTest::newRow("only blanks: no key") << "   " << true << "";
        QTest::newRow("empty: no fall-back") << "" << true << "";
        QTest::newRow("none: the device id") << "" << false << "<id>";
    }

    void uploadSchluessel()
    {
        QFETCH(QString, nummer);
        QFETCH(bool, gesetzt);
        QFETCH(QString, schluessel);
        test::abwarten(m_log->init());
        m_log->startUpload(gesetzt ? std::optional<QString>(nummer) : std::nullopt, QStringLiteral("1.0.0"));
        QSignalSpy spy(m_log.get(), &LoggerService::uploadBeendet);
        m_log->error(QStringLiteral("T"), QStringLiteral("kaputt"));
        if (schluessel.isEmpty()) {
            // Without a key the attempt stops before it takes anything.
            QVERIFY(!m_log->letzterUpload());
            QCOMPARE(m_log->uploadPuffer().size(), 3);
            QVERIFY(m_log->eintraege()[1].message().startsWith("Log upload started for unidentified device"));
            return;
        }
        QVERIFY(uploadEnde(spy));
        const QString erwartet = schluessel == QLatin1String("<id>") ? *m_log->deviceId() : schluessel;
        QCOMPARE((*json::parsen(uploads().first().body))["mitgliedernummer"], Json(json::s(erwartet)));
    }

    void geraeteKennung()
    {
        test::abwarten(m_log->init());
        const QString id = *m_log->deviceId();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch());
        QCOMPARE(m_speicher->inhalt().value(QStringLiteral("device_id")), id);
        LoggerService zweiter(std::make_unique<LogServerAnbindung>());
        test::abwarten(zweiter.init());
        QCOMPARE(*zweiter.deviceId(), id);
        QCOMPARE(m_log->eintraege().last().message(),
                 QStringLiteral("Logger initialized: deviceId=%1, machine=%2").arg(id, *m_log->machineName()));
    }

    void geraeteKennungOhneSpeicher()
    {
        Plattform::setze<SichererSpeicher>(std::make_shared<KaputterSpeicher>());
        test::abwarten(m_log->init());
        LoggerService zweiter(std::make_unique<LogServerAnbindung>());
        test::abwarten(zweiter.init());
        const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
        QVERIFY(hex.match(*m_log->deviceId()).hasMatch());
        QVERIFY(hex.match(*zweiter.deviceId()).hasMatch());
        QVERIFY(*m_log->deviceId() != *zweiter.deviceId());
    }

    void pushOhneEintraege()
    {
        QVERIFY(test::abwarten(m_log->pushToServer(QStringLiteral("M10001"))));
        QVERIFY(m_log->eintraege().isEmpty());
    }

    // Once the device is registered, uploads carry its key (last: the key stays for the process).
    void geraeteSchluesselImKopf()
    {
        Plattform::setze<DeviceInfoProvider>(std::make_shared<test::FakeDeviceInfoProvider>());
        auto strom = std::make_shared<test::FakeStromquelle>();
        strom->stand = 80;
        Plattform::setze<Stromquelle>(strom);
        Plattform::setze<Konnektivitaet>(std::make_shared<test::FakeKonnektivitaet>());
        m_server->antworte("POST", "/api/device/register.php",
                           TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"device_key", "dk-7"}})));
        QVERIFY(test::abwarten(Dienste::hole<DeviceKeyService>().initialize()));
        m_log->startUpload(QStringLiteral("M10001"), QStringLiteral("1.0.0"));
        QSignalSpy spy(m_log.get(), &LoggerService::uploadBeendet);
        m_log->error(QStringLiteral("T"), QStringLiteral("kaputt"));
        QVERIFY(uploadEnde(spy));
        QCOMPARE(uploads().first().header("X-Device-Key"), QByteArray("dk-7"));
    }

    // Error texts reach the log scrubbed and cut.
    void fehlerTextGesaeubert()
    {
        const QString text = LoggerService::fehlerFuerLog(
            std::make_exception_ptr(Fehler(QStringLiteral("Login failed for anna@example.org"))));
        QVERIFY(!text.contains(QStringLiteral("anna@example.org")));
        QVERIFY(text.contains(QStringLiteral("<E-Mail>")));
        const QString lang = LoggerService::fehlerFuerLog(std::make_exception_ptr(Fehler(QString(1500, QLatin1Char('x')))));
        QVERIFY(lang.startsWith(QString(1000, QLatin1Char('x'))));
        QVERIFY(lang.size() < 1010);
        QVERIFY(lang.endsWith(QStringLiteral("…")));
    }
};

QTEST_GUILESS_MAIN(TestLoggerService)
#include "test_loggerservice.moc"
