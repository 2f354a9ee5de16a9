#include "FakeUhr.h"
#include "services/Dienste.h"
#include "services/ThemeService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

using namespace norvana;

namespace {

// A preference store that fails on every access.
class KaputteEinstellungen final : public Einstellungen
{
public:
    QVariant wert(const QString&) const override { throw std::runtime_error("disk gone"); }
    void setzen(const QString&, const QVariant&) override { throw std::runtime_error("read-only"); }
    void entfernen(const QString&) override {}
    bool enthaelt(const QString&) const override { throw std::runtime_error("disk gone"); }
    QStringList schluessel() const override { return {}; }
    void neuLaden() override {}
};

QDateTime um(int h, int m, int s = 0, int tag = 2)
{
    return QDateTime(QDate(2026, 3, tag), QTime(h, m, s));
}

void laden()
{
    auto t = Dienste::hole<ThemeService>().load();
    QCoreApplication::processEvents();
}

} // namespace

class TestThemeService : public QObject
{
    Q_OBJECT

    std::shared_ptr<SpeicherEinstellungen> m_prefs;
    std::unique_ptr<test::FakeUhr> m_uhr;

private slots:
    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_prefs = std::make_shared<SpeicherEinstellungen>();
        Plattform::setze<Einstellungen>(m_prefs);
        Dienste::setze<ThemeService>(nullptr);
    }

    void cleanup()
    {
        // Timers go before the clock they run on.
        Dienste::setze<ThemeService>(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_uhr.reset();
    }

    void zeitplan_data()
    {
        QTest::addColumn<QDateTime>("jetzt");
        QTest::addColumn<ThemeMode>("erwartet");
        QTest::addColumn<QDateTime>("grenze");
        QTest::newRow("19:59:59 light until 20:00") << um(19, 59, 59) << ThemeMode::light << um(20, 0, 1);
        QTest::newRow("03:00 dark until 06:00 the same day") << um(3, 0) << ThemeMode::dark << um(6, 0, 1);
        QTest::newRow("06:00:00 is light") << um(6, 0, 0) << ThemeMode::light << um(20, 0, 1);
        QTest::newRow("20:00:01 dark until tomorrow 06:00") << um(20, 0, 1) << ThemeMode::dark << um(6, 0, 1, 3);
        QTest::newRow("05:59:59 still dark") << um(5, 59, 59) << ThemeMode::dark << um(6, 0, 1);
        QTest::newRow("midnight dark") << um(0, 0) << ThemeMode::dark << um(6, 0, 1);
    }

    void zeitplan()
    {
        QFETCH(QDateTime, jetzt);
        QFETCH(ThemeMode, erwartet);
        QFETCH(QDateTime, grenze);
        m_uhr->setzeZeit(jetzt);
        ThemeService& t = Dienste::hole<ThemeService>();
        t.setMode(AppThemeMode::schedule);
        QCOMPARE(t.themeMode(), erwartet);
        QCOMPARE(t.naechsteGrenze(), std::optional<QDateTime>(grenze));
        QCOMPARE(m_uhr->aktiveTimer(), 1);
        QCOMPARE(m_prefs->text("app_theme_mode_v1"), std::optional<QString>("schedule"));
    }

    // The boundary timer switches by itself and arms the next one.
    void grenzeUeberschreiten()
    {
        m_uhr->setzeZeit(um(19, 59, 59));
        ThemeService& t = Dienste::hole<ThemeService>();
        QSignalSpy spy(&t, &ThemeService::themeModeChanged);
        t.setMode(AppThemeMode::schedule);
        QCOMPARE(t.themeMode(), ThemeMode::light);
        m_uhr->vorspulen(1999);
        QCOMPARE(t.themeMode(), ThemeMode::light);
        m_uhr->vorspulen(1);
        QCOMPARE(t.themeMode(), ThemeMode::dark);
        QCOMPARE(t.naechsteGrenze(), std::optional<QDateTime>(um(6, 0, 1, 3)));
        QCOMPARE(m_uhr->aktiveTimer(), 1);
        m_uhr->vorspulen(10 * 3600 * 1000);
        QCOMPARE(t.themeMode(), ThemeMode::light);
        QCOMPARE(t.naechsteGrenze(), std::optional<QDateTime>(um(20, 0, 1, 3)));
        QCOMPARE(spy.count(), 3); // light at the start, dark, light

        // Leaving schedule mode cancels the timer.
        t.setMode(AppThemeMode::dark);
        QCOMPARE(m_uhr->aktiveTimer(), 0);
        QVERIFY(!t.naechsteGrenze());
    }

    // A boundary missed while the machine slept is caught on resume.
    void fortsetzen()
    {
        m_uhr->setzeZeit(um(19, 0));
        m_prefs->setzen("app_theme_mode_v1", "schedule");
        laden();
        ThemeService& t = Dienste::hole<ThemeService>();
        QCOMPARE(t.themeMode(), ThemeMode::light);
        m_uhr->setzeZeit(um(22, 30)); // the clock jumped, no timer fired
        QCOMPARE(t.themeMode(), ThemeMode::light);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QCOMPARE(t.themeMode(), ThemeMode::dark);
        QCOMPARE(t.naechsteGrenze(), std::optional<QDateTime>(um(6, 0, 1, 3)));
        QCOMPARE(m_uhr->aktiveTimer(), 1);
    }

    void gespeichert_data()
    {
        QTest::addColumn<QVariant>("gespeichert");
        QTest::addColumn<AppThemeMode>("mode");
        QTest::addColumn<ThemeMode>("themeMode");
        QTest::newRow("absent") << QVariant() << AppThemeMode::system << ThemeMode::system;
        QTest::newRow("dark") << QVariant("dark") << AppThemeMode::dark << ThemeMode::dark;
        QTest::newRow("light") << QVariant("light") << AppThemeMode::light << ThemeMode::light;
        QTest::newRow("system") << QVariant("system") << AppThemeMode::system << ThemeMode::system;
        QTest::newRow("wrong case Dark") << QVariant("Dark") << AppThemeMode::system << ThemeMode::system;
        QTest::newRow("unknown name") << QVariant("sepia") << AppThemeMode::system << ThemeMode::system;
        QTest::newRow("not a text") << QVariant(3) << AppThemeMode::system << ThemeMode::system;
    }

    void gespeichert()
    {
        QFETCH(QVariant, gespeichert);
        QFETCH(AppThemeMode, mode);
        QFETCH(ThemeMode, themeMode);
        if (gespeichert.isValid())
            m_prefs->setzen("app_theme_mode_v1", gespeichert);
        laden();
        QVERIFY(Dienste::hole<ThemeService>().loaded());
        QCOMPARE(Dienste::hole<ThemeService>().mode(), mode);
        QCOMPARE(Dienste::hole<ThemeService>().themeMode(), themeMode);
        // A second load changes nothing.
        m_prefs->setzen("app_theme_mode_v1", "light");
        laden();
        QCOMPARE(Dienste::hole<ThemeService>().mode(), mode);
    }

    void kaputteEinstellungen()
    {
        Plattform::setze<Einstellungen>(std::make_shared<KaputteEinstellungen>());
        laden();
        QCOMPARE(Dienste::hole<ThemeService>().mode(), AppThemeMode::system);
        // Saving fails, the mode is applied for this run all the same.
        Dienste::hole<ThemeService>().setMode(AppThemeMode::dark);
        QCOMPARE(Dienste::hole<ThemeService>().mode(), AppThemeMode::dark);
        QCOMPARE(Dienste::hole<ThemeService>().themeMode(), ThemeMode::dark);
    }

    void namen()
    {
        for (AppThemeMode m : {AppThemeMode::light, AppThemeMode::dark, AppThemeMode::system, AppThemeMode::schedule})
            QCOMPARE(ThemeService::ausName(ThemeService::name(m)), std::optional<AppThemeMode>(m));
        QVERIFY(ThemeService::isNightNow(um(20, 0)));
        QVERIFY(!ThemeService::isNightNow(um(19, 59, 59)));
        QVERIFY(!ThemeService::isNightNow(um(6, 0)));
    }
};

QTEST_MAIN(TestThemeService)
#include "test_themeservice.moc"
