#include "FakeUhr.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "utils/Fehler.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using namespace std::chrono_literals;

namespace {

// Drives a coroutine to completion on the fake clock.
template <typename T>
T abwarten(QCoro::Task<T> task, test::FakeUhr& uhr, qint64 schrittMs = 100, int maxSchritte = 1000)
{
    std::optional<T> ergebnis;
    bool fertig = false;
    auto huelle = [](QCoro::Task<T> t, std::optional<T>& e, bool& f) -> QCoro::Task<> {
        e = co_await t;
        f = true;
    }(std::move(task), ergebnis, fertig);
    for (int i = 0; i < maxSchritte && !fertig; ++i)
        uhr.vorspulen(schrittMs);
    Q_ASSERT(fertig);
    return std::move(*ergebnis);
}

QStringList eintragsTexte()
{
    QStringList t;
    for (const QString& e : StartupDiagnostics::entries())
        t << e.section(QStringLiteral("] "), 1);
    return t;
}

// Fires every timer 5 % early, as a coarse system timer may; reads time from the fake clock.
class FrueheUhr final : public Uhr
{
public:
    explicit FrueheUhr(test::FakeUhr& basis) : m_basis(basis) { Uhr::setzen(this); }
    ~FrueheUhr() override { Uhr::setzen(&m_basis); }
    QDateTime jetztZeit() const override { return m_basis.jetztZeit(); }
    qint64 monotonMs() const override { return m_basis.monotonMs(); }
    void timerStarten(Zeitgeber* timer, qint64 ms) override { m_basis.timerStarten(timer, ms - ms / 20); }
    void timerStoppen(Zeitgeber* timer) override { m_basis.timerStoppen(timer); }

private:
    test::FakeUhr& m_basis;
};

[[noreturn]] void wirf()
{
    throw Fehler(QStringLiteral("kaputt"));
}

} // namespace

class TestStartupDiagnostics : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        StartupDiagnostics::zuruecksetzen();
        for (const char* v : {"LOCALAPPDATA", "TEMP", "TMP"})
            qunsetenv(v);
    }

    void ordnerWahl_data()
    {
        QTest::addColumn<QString>("localappdata");
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("tmp");
        QTest::addColumn<QString>("erwartet");
        const QString unset = QStringLiteral("<unset>");
        QTest::newRow("LOCALAPPDATA set") << "/x/local" << "/x/temp" << "/x/tmp" << "/x/local\\NORVANA\\Mitglieder";
        QTest::newRow("LOCALAPPDATA empty, TEMP set") << "" << "/x/temp" << "/x/tmp" << "/x/temp";
        QTest::newRow("TEMP set but empty") << unset << "" << "/x/tmp" << QDir::tempPath();
        QTest::newRow("only TMP") << unset << unset << "/x/tmp" << "/x/tmp";
        QTest::newRow("nothing") << unset << unset << unset << QDir::tempPath();
    }

    void ordnerWahl()
    {
        QFETCH(QString, localappdata);
        QFETCH(QString, temp);
        QFETCH(QString, tmp);
        QFETCH(QString, erwartet);
        auto setze = [](const char* name, const QString& wert) {
            if (wert != QLatin1String("<unset>"))
                qputenv(name, wert.toUtf8());
        };
        setze("LOCALAPPDATA", localappdata);
        setze("TEMP", temp);
        setze("TMP", tmp);
        QCOMPARE(StartupDiagnostics::_resolveDir(), erwartet);
    }

    void kopfZeilen()
    {
        QTemporaryDir dir;
        qputenv("TEMP", dir.path().toUtf8());
        qputenv("XDG_SESSION_TYPE", "x11");
        qunsetenv("GDK_BACKEND");
        test::FakeUhr uhr;
        StartupDiagnostics::init();
        const QStringList t = eintragsTexte();
        QCOMPARE(t.value(0), QString(50, QLatin1Char('=')));
        QVERIFY(t.value(1).startsWith(QStringLiteral("startup @ 2026-03-02T10:00:00.000")));
        QCOMPARE(t.value(2), QString(50, QLatin1Char('=')));
        QVERIFY(t.value(3).startsWith(QStringLiteral("OS: ")));
        QVERIFY(t.value(5).startsWith(QStringLiteral("locale: ")));
        QVERIFY(t.value(6).startsWith(QStringLiteral("executable: ")));
        QVERIFY(t.value(7).startsWith(QStringLiteral("cwd: ")));
        QVERIFY(t.value(8).startsWith(QStringLiteral("inDebug: ")));
        QCOMPARE(t.value(9), QStringLiteral("-- environment hints --"));
        const QStringList namen = {"XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "WAYLAND_DISPLAY", "DISPLAY",
                                   "GDK_BACKEND", "QT_QPA_PLATFORM", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER",
                                   "MESA_LOADER_DRIVER_OVERRIDE", "FLATPAK_ID", "container"};
        for (int i = 0; i < namen.size(); ++i)
            QVERIFY2(t.value(10 + i).startsWith(QStringLiteral("  ") + namen[i] + QLatin1Char('=')), qPrintable(t.value(10 + i)));
        QCOMPARE(t.value(10), QStringLiteral("  XDG_SESSION_TYPE=x11"));
        QCOMPARE(t.value(14), QStringLiteral("  GDK_BACKEND=<unset>"));
        QCOMPARE(t.value(21), QStringLiteral("-- end environment --"));
        QCOMPARE(t.size(), 22);
        QVERIFY(StartupDiagnostics::entries().first().startsWith(QStringLiteral("[2026-03-02T10:00:00.000] ")));

        // The file holds the same lines, each ending in one "\n".
        QFile f(dir.path() + QStringLiteral("/startup.log"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString inhalt = QString::fromUtf8(f.readAll());
        QCOMPARE(inhalt, StartupDiagnostics::entries().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }

    void ordnerNichtAnlegbar()
    {
        QTemporaryDir dir;
        QFile sperre(dir.path() + QStringLiteral("/datei"));
        QVERIFY(sperre.open(QIODevice::WriteOnly));
        sperre.close();
        // A folder below a plain file cannot be created.
        qputenv("TEMP", (dir.path() + QStringLiteral("/datei/unter")).toUtf8());
        QFile alt(QDir::tempPath() + QStringLiteral("/norvanaev-mitglieder-startup.log"));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alter Inhalt\n");
        alt.close();
        StartupDiagnostics::init();
        QCOMPARE(StartupDiagnostics::logFilePath(), QDir::tempPath() + QDir::separator() + QStringLiteral("norvanaev-mitglieder-startup.log"));
        QVERIFY(alt.open(QIODevice::ReadOnly));
        QVERIFY(!alt.readAll().contains("alter Inhalt"));
    }

    // The logged time of a step that ran out is never below its budget.
    void zeitAusNachBudget()
    {
        QTemporaryDir dir;
        qputenv("TEMP", dir.path().toUtf8());
        test::FakeUhr uhr;
        FrueheUhr frueh(uhr);
        StartupDiagnostics::init();
        const bool ok = abwarten(StartupDiagnostics::stepWithTimeout(QStringLiteral("ApiService.initialize"), 15s,
                                                                     []() -> QCoro::Task<> {
                                                                         auto aufgabe = Zeitgeber::warten(60000);
                                                                         co_await aufgabe;
                                                                     }),
                                 uhr, 100);
        QVERIFY(!ok);
        // The action ends on this clock too.
        uhr.vorspulen(60000);
        const QStringList t = eintragsTexte();
        QVERIFY2(t.last().startsWith(QStringLiteral("  ✗ TIMEOUT  ApiService.initialize  (15000ms): ")),
                 qPrintable(t.last()));
    }

    void schritte()
    {
        QTemporaryDir dir;
        qputenv("TEMP", dir.path().toUtf8());
        test::FakeUhr uhr;
        StartupDiagnostics::init();

        // Completes with its result.
        auto ok = abwarten(StartupDiagnostics::stepWithTimeout<int>(
                               QStringLiteral("Gut"), 3s,
                               []() -> QCoro::Task<int> {
                                   auto aufgabe = Zeitgeber::warten(250);
                                   co_await aufgabe;
                                   co_return 7;
                               }),
                           uhr, 50);
        QCOMPARE(ok, std::optional<int>(7));
        QVERIFY(!StartupDiagnostics::hadError());

        // Throws at once: FAIL with 0 ms and at most 8 stack lines.
        auto fehl = abwarten(StartupDiagnostics::stepWithTimeout<int>(QStringLiteral("Kaputt"), 5s,
                                                                      []() -> QCoro::Task<int> {
                                                                          wirf();
                                                                          co_return 0;
                                                                      }),
                             uhr);
        QVERIFY(!fehl.has_value());
        QVERIFY(StartupDiagnostics::hadError());

        // Runs past its budget: TIMEOUT, no stack, and its later line still appears.
        bool spaeterFertig = false;
        auto langsam = abwarten(StartupDiagnostics::stepWithTimeout(QStringLiteral("Langsam"), 2s,
                                                                    [&spaeterFertig]() -> QCoro::Task<> {
                                                                        auto aufgabe = Zeitgeber::warten(5000);
                                                                        co_await aufgabe;
                                                                        StartupDiagnostics::log(QStringLiteral("langsam fertig"));
                                                                        spaeterFertig = true;
                                                                    }),
                                uhr, 100);
        QVERIFY(!langsam);
        QVERIFY(!spaeterFertig);
        uhr.vorspulen(3000);
        QVERIFY(spaeterFertig);

        const QStringList t = eintragsTexte().mid(22);
        QCOMPARE(t.value(0), QStringLiteral("→ START Gut (budget 3s)"));
        QCOMPARE(t.value(1), QStringLiteral("  ← DONE  Gut  (250ms)"));
        QCOMPARE(t.value(2), QStringLiteral("→ START Kaputt (budget 5s)"));
        QCOMPARE(t.value(3), QStringLiteral("  ✗ FAIL  Kaputt  (0ms): kaputt"));
        int stapel = 0;
        while (t.value(4 + stapel).startsWith(QStringLiteral("     ")))
            ++stapel;
        QVERIFY2(stapel >= 1 && stapel <= 8, qPrintable(QString::number(stapel)));
        const int i = 4 + stapel;
        QCOMPARE(t.value(i), QStringLiteral("→ START Langsam (budget 2s)"));
        QVERIFY2(t.value(i + 1).startsWith(QStringLiteral("  ✗ TIMEOUT  Langsam  (2000ms): ")), qPrintable(t.value(i + 1)));
        QCOMPARE(t.value(i + 2), QStringLiteral("langsam fertig"));
        QCOMPARE(t.size(), i + 3);
    }
};

QTEST_GUILESS_MAIN(TestStartupDiagnostics)
#include "test_startupdiagnostics.moc"
