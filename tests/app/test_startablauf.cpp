#include "FakeUhr.h"
#include "app/Startablauf.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "utils/Zeitgeber.h"
#include "utils/Ziellinie.h"

#include <QCoroSignal>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;

namespace {

QCoro::Task<> sofortFertig()
{
    co_return;
}

// Every service of the start done at once and recorded by name; the device step and the first
// frame as the test sets them.
StartDienste aufgezeichneteDienste(QStringList& ruf)
{
    StartDienste d;
    auto merke = [&ruf](QString n) { return [&ruf, n] { ruf << n; }; };
    auto schritt = [&ruf](QString n) {
        return [&ruf, n] {
            ruf << n;
            return sofortFertig();
        };
    };
    d.clipboardBindung = merke("clipboard");
    d.diagnoseInit = [] { StartupDiagnostics::init(); };
    d.fehlerHandler = merke("handler");
    d.fehlerWaechter = merke("waechter");
    d.audio = schritt("audio");
    d.sprache = schritt("sprache");
    d.thema = schritt("thema");
    d.logger = schritt("logger");
    d.version = schritt("version");
    d.resilienz = schritt("resilienz");
    d.sicherheit = [&ruf](QString, QString, QString, QString) {
        ruf << "sicherheit";
        return sofortFertig();
    };
    d.energie = schritt("energie");
    d.akku = [&ruf](QString, QString) {
        ruf << "akku";
        return sofortFertig();
    };
    d.plattform = schritt("plattform");
    d.erstesBild = sofortFertig;
    d.startUpload = [&ruf](std::optional<QString>, QString) { ruf << "startUpload"; };
    d.offlineStart = [&ruf](QUrl) { ruf << "offline"; };
    d.kontaktLink = merke("kontaktLink");
    d.runApp = merke("runApp");
    d.startLogHochladen = [](QString, QString) { return sofortFertig(); };
    d.updatePruefen = sofortFertig;
    d.appVersion = [] { return QStringLiteral("1.4.2"); };
    d.deviceId = [] { return QStringLiteral("unknown"); };
    d.log = [](const QString& t) { StartupDiagnostics::log(t); };
    return d;
}

QCoro::Task<> aufSignal(detail::Ziellinie* ziel)
{
    auto erreicht = qCoro(ziel, &detail::Ziellinie::erreicht);
    co_await erreicht;
}

} // namespace

class TestStartablauf : public QObject
{
    Q_OBJECT
private slots:
    void reihenfolge()
    {
        QTemporaryDir dir;
        qputenv("TEMP", dir.path().toUtf8());
        StartupDiagnostics::zuruecksetzen();
        test::FakeUhr uhr;
        const qint64 beginn = uhr.monotonMs();

        QStringList ruf;
        QString version = QStringLiteral("unknown");
        StartDienste d;
        auto merke = [&ruf](QString n) { return [&ruf, n] { ruf << n; }; };
        auto schritt = [&ruf](QString n, qint64 dauer = 0) {
            return [&ruf, n, dauer]() -> QCoro::Task<> {
                ruf << n;
                if (dauer) {
                    auto aufgabe = Zeitgeber::warten(dauer);
                    co_await aufgabe;
                }
            };
        };
        d.clipboardBindung = merke("clipboard");
        d.diagnoseInit = [&ruf] {
            ruf << "diagnose";
            StartupDiagnostics::init();
        };
        d.fehlerHandler = merke("handler");
        d.fehlerWaechter = merke("waechter");
        d.audio = schritt("audio");
        d.sprache = schritt("sprache");
        d.thema = schritt("thema");
        d.logger = schritt("logger");
        d.version = [&ruf, &version]() -> QCoro::Task<> {
            ruf << "version";
            version = QStringLiteral("1.4.2");
            co_return;
        };
        // Runs past its 15 s budget: start-up goes on.
        d.api = [&ruf]() -> QCoro::Task<bool> {
            ruf << "api";
            auto aufgabe = Zeitgeber::warten(20000);
            co_await aufgabe;
            co_return true;
        };
        d.resilienz = schritt("resilienz");
        d.sicherheit = [&ruf](QString v, QString id, QString p, QString) -> QCoro::Task<> {
            ruf << "sicherheit " + v + " " + id + " " + p;
            co_return;
        };
        d.energie = schritt("energie");
        d.akku = [&ruf](QString v, QString id) -> QCoro::Task<> {
            ruf << "akku " + v + " " + id;
            co_return;
        };
        d.plattform = schritt("plattform");
        d.erstesBild = []() -> QCoro::Task<> { co_return; };
        d.startUpload = [&ruf](std::optional<QString> nr, QString v) {
            ruf << "startUpload " + nr.value_or("-") + " " + v;
        };
        d.offlineStart = [&ruf](QUrl u) { ruf << "offline " + u.path(); };
        d.kontaktLink = merke("kontaktLink");
        bool apiLiefBeimFenster = false;
        d.runApp = [&ruf, &apiLiefBeimFenster] {
            ruf << "runApp";
            apiLiefBeimFenster = StartupDiagnostics::schrittLaeuft("ApiService.initialize");
            StartupDiagnostics::log("root");
        };
        QString spaeteId = QStringLiteral("unknown");
        d.startLogHochladen = [&ruf](QString v, QString id) -> QCoro::Task<> {
            ruf << "upload " + v + " " + id;
            co_return;
        };
        d.updatePruefen = [&ruf]() -> QCoro::Task<> {
            ruf << "update";
            co_return;
        };
        d.appVersion = [&version] { return version; };
        d.deviceId = [&spaeteId] { return spaeteId; };
        d.log = [](const QString& t) { StartupDiagnostics::log(t); };

        auto lauf = startablauf(d);
        for (int i = 0; i < 200 && !ruf.contains("runApp"); ++i)
            uhr.vorspulen(100);
        // The root view does not wait for the device step, which may take its whole budget.
        QVERIFY(apiLiefBeimFenster);
        QCOMPARE(uhr.monotonMs() - beginn, 0);
        const qint64 startZeit = uhr.monotonMs();
        spaeteId = QStringLiteral("abc");  // read when the job fires, not when scheduled
        uhr.vorspulen(2999);
        QVERIFY(!ruf.contains("upload 1.4.2 abc"));
        uhr.vorspulen(1);
        QVERIFY(ruf.contains("upload 1.4.2 abc"));
        uhr.vorspulen(6999);
        QVERIFY(!ruf.contains("update"));
        uhr.vorspulen(1);
        Q_UNUSED(startZeit);
        QVERIFY(StartupDiagnostics::schrittLaeuft("ApiService.initialize"));
        uhr.vorspulen(5000);
        QVERIFY(!StartupDiagnostics::schrittLaeuft("ApiService.initialize"));

        const QStringList erwartet = {"clipboard", "diagnose", "handler", "waechter", "audio", "sprache", "thema",
                                      "logger", "version", "startUpload - 1.4.2", "api", "offline /api",
                                      "resilienz", "sicherheit 1.4.2 unknown windows",
                                      "energie", "akku 1.4.2 unknown", "plattform", "kontaktLink", "runApp",
                                      "upload 1.4.2 abc", "update"};
        QCOMPARE(ruf, erwartet);

        // Step names and budgets in order, and "→ runApp()" before the root view.
        QStringList starts;
        int runAppZeile = -1, rootZeile = -1, timeout = -1;
        const QStringList& e = StartupDiagnostics::entries();
        for (int i = 0; i < e.size(); ++i) {
            const QString t = e[i].section("] ", 1);
            if (t.startsWith("→ START "))
                starts << t.mid(8);
            if (t == "→ runApp()")
                runAppZeile = i;
            if (t == "root")
                rootZeile = i;
            if (t.startsWith("  ✗ TIMEOUT  ApiService.initialize  (15000ms)"))
                timeout = i;
        }
        QCOMPARE(starts, (QStringList{"KlingelAudio.ensureInitialized (budget 5s)", "LanguageService.load (budget 3s)",
                                      "ThemeService.load (budget 3s)", "LoggerService.init (budget 5s)",
                                      "UpdateService.initVersion (budget 5s)", "ApiService.initialize (budget 15s)",
                                      "NetworkResilience.start (budget 15s)", "SecurityEventReporter.start (budget 5s)",
                                      "Energiepolitik.starten (budget 5s)", "BatteryUsageService.start (budget 5s)",
                                      "PlatformFactory.desktop.initialize (budget 8s)"}));
        QVERIFY(timeout > 0);
        // Every step's start in the table's order, the device step's end after the root view.
        QVERIFY(runAppZeile < timeout);
        QCOMPARE(rootZeile, runAppZeile + 1);
        QVERIFY(StartupDiagnostics::hadError());
    }

    // The device step starts in its place and its budget runs from there, but its work (the
    // registration's handshake and request) waits until the root view's first frame is there.
    void geraeteSchrittNachDemErstenBild_data()
    {
        QTest::addColumn<int>("bildNachMs");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("frame at once") << 0 << "  ← DONE  ApiService.initialize  (1000ms)";
        QTest::newRow("frame after 400 ms") << 400 << "  ← DONE  ApiService.initialize  (1400ms)";
        QTest::newRow("frame late, the budget from the step's start")
            << 14500 << "  ✗ TIMEOUT  ApiService.initialize  (15000ms)";
    }

    void geraeteSchrittNachDemErstenBild()
    {
        QFETCH(int, bildNachMs);
        QFETCH(QString, zeile);
        QTemporaryDir dir;
        qputenv("TEMP", dir.path().toUtf8());
        StartupDiagnostics::zuruecksetzen();
        test::FakeUhr uhr;

        QStringList ruf;
        StartDienste d = aufgezeichneteDienste(ruf);
        detail::Ziellinie bild;
        d.erstesBild = [&bild] { return aufSignal(&bild); };
        d.api = [&ruf]() -> QCoro::Task<bool> {
            ruf << "api";
            auto aufgabe = Zeitgeber::warten(1000);
            co_await aufgabe;
            co_return true;
        };
        auto lauf = startablauf(d);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QVERIFY(ruf.contains("runApp"));
        QVERIFY(!ruf.contains("api"));
        QVERIFY(StartupDiagnostics::schrittLaeuft(StartupDiagnostics::geraeteSchritt()));
        if (bildNachMs) {
            uhr.vorspulen(bildNachMs);
            QCoreApplication::processEvents();
            QVERIFY(!ruf.contains("api"));
        }
        emit bild.erreicht();
        QTRY_COMPARE(ruf.last(), QStringLiteral("api"));
        uhr.vorspulen(1000);
        QVERIFY(!StartupDiagnostics::schrittLaeuft(StartupDiagnostics::geraeteSchritt()));

        // Its start in the table's place, before the root view; its end as the step went.
        QStringList starts;
        int runAppZeile = -1, endeZeile = -1;
        const QStringList& e = StartupDiagnostics::entries();
        for (int i = 0; i < e.size(); ++i) {
            const QString t = e[i].section("] ", 1);
            if (t.startsWith("→ START "))
                starts << t.mid(8).section(' ', 0, 0);
            if (t == "→ runApp()")
                runAppZeile = i;
            if (t.startsWith(zeile))
                endeZeile = i;
        }
        QStringList namen;
        for (const StartSchritt& s : startSchritte())
            namen << s.name;
        QCOMPARE(starts, namen);
        QVERIFY2(endeZeile > runAppZeile, qPrintable(e.join('\n')));
        uhr.vorspulen(20000);
    }

    // Whoever waits for a step goes on once it has ended, however it ends, after its outcome line.
    void schrittAbwarten_data()
    {
        QTest::addColumn<QString>("ausgang");
        QTest::addColumn<QString>("zeile"); // empty: the step never ran
        QTest::newRow("done") << "fertig"
                              << "  ← DONE  X  (1000ms)";
        QTest::newRow("failed") << "fehler"
                                << "  ✗ FAIL  X  (1000ms)";
        QTest::newRow("out of time") << "zeitAus"
                                     << "  ✗ TIMEOUT  X  (5000ms)";
        QTest::newRow("never started") << "nie"
                                       << "";
    }

    void schrittAbwarten()
    {
        QFETCH(QString, ausgang);
        QFETCH(QString, zeile);
        QTemporaryDir dir;
        qputenv("TEMP", dir.path().toUtf8());
        StartupDiagnostics::zuruecksetzen();
        test::FakeUhr uhr;
        std::optional<QCoro::Task<bool>> schritt;
        if (ausgang != "nie") {
            std::function<QCoro::Task<>()> aktion = [ausgang]() -> QCoro::Task<> {
                auto aufgabe = Zeitgeber::warten(ausgang == "zeitAus" ? 20000 : 1000);
                co_await aufgabe;
                if (ausgang == "fehler")
                    throw std::runtime_error("kaputt");
            };
            schritt.emplace(StartupDiagnostics::stepWithTimeout("X", std::chrono::seconds(5), aktion));
            QVERIFY(StartupDiagnostics::schrittLaeuft("X"));
        }
        int weiter = 0;
        QString letzteZeileDabei;
        auto warten = [](int& weiter, QString& letzte) -> QCoro::Task<> {
            auto ende = StartupDiagnostics::schrittAbwarten("X");
            co_await ende;
            letzte = StartupDiagnostics::entries().join('\n');
            ++weiter;
        };
        auto w1 = warten(weiter, letzteZeileDabei);
        auto w2 = warten(weiter, letzteZeileDabei);
        if (ausgang == "nie") {
            QCOMPARE(weiter, 2);
            return;
        }
        uhr.vorspulen(999);
        QCoreApplication::processEvents();
        QCOMPARE(weiter, 0);
        uhr.vorspulen(ausgang == "zeitAus" ? 4001 : 1);
        QTRY_COMPARE(weiter, 2);
        QVERIFY2(letzteZeileDabei.contains("] " + zeile), qPrintable(letzteZeileDabei));
        QVERIFY(!StartupDiagnostics::schrittLaeuft("X"));
        uhr.vorspulen(20000);
    }
};

QTEST_GUILESS_MAIN(TestStartablauf)
#include "test_startablauf.moc"
