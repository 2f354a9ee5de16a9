#include "TestMetatypen.h"
#include "services/Dienste.h"
#include "services/platform/AppLebenszyklus.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;

class TestAppLebenszyklus : public QObject
{
    Q_OBJECT
private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void ableiten_data()
    {
        QTest::addColumn<Qt::ApplicationState>("anwendung");
        QTest::addColumn<Hauptfensterzustand>("fenster");
        QTest::addColumn<bool>("beendet");
        QTest::addColumn<QString>("zustand");

        using F = Hauptfensterzustand;
        QTest::newRow("active, visible") << Qt::ApplicationActive << F::sichtbar << false << "resumed";
        QTest::newRow("active, no window yet") << Qt::ApplicationActive << F::keins << false << "resumed";
        QTest::newRow("focus elsewhere") << Qt::ApplicationInactive << F::sichtbar << false << "inactive";
        QTest::newRow("hidden to the tray") << Qt::ApplicationActive << F::verborgen << false << "hidden";
        QTest::newRow("minimised") << Qt::ApplicationInactive << F::minimiert << false << "hidden";
        QTest::newRow("application hidden") << Qt::ApplicationHidden << F::sichtbar << false << "hidden";
        QTest::newRow("suspended") << Qt::ApplicationSuspended << F::sichtbar << false << "paused";
        QTest::newRow("suspended and hidden") << Qt::ApplicationSuspended << F::verborgen << false << "paused";
        QTest::newRow("window closed") << Qt::ApplicationActive << F::geschlossen << false << "detached";
        QTest::newRow("quitting") << Qt::ApplicationActive << F::sichtbar << true << "detached";
    }

    void ableiten()
    {
        QFETCH(Qt::ApplicationState, anwendung);
        QFETCH(Hauptfensterzustand, fenster);
        QFETCH(bool, beendet);
        QFETCH(QString, zustand);
        QCOMPARE(AppLebenszyklus::name(AppLebenszyklus::ableiten(anwendung, fenster, beendet)), zustand);
    }

    void meldetNurWechsel()
    {
        Dienste::setze<AppLebenszyklus>(nullptr);
        auto& lz = Dienste::hole<AppLebenszyklus>();
        lz.setAnwendungsZustand(Qt::ApplicationActive);
        lz.setHauptfenster(Hauptfensterzustand::sichtbar);
        QSignalSpy spy(&lz, &AppLebenszyklus::zustandGeaendert);

        lz.setHauptfenster(Hauptfensterzustand::sichtbar);
        lz.setAnwendungsZustand(Qt::ApplicationActive);
        QCOMPARE(spy.count(), 0);

        lz.setAnwendungsZustand(Qt::ApplicationInactive);
        lz.setHauptfenster(Hauptfensterzustand::verborgen);
        lz.setHauptfenster(Hauptfensterzustand::minimiert);  // still hidden
        lz.setHauptfenster(Hauptfensterzustand::sichtbar);
        lz.setAnwendungsZustand(Qt::ApplicationActive);
        QStringList folge;
        for (const auto& args : spy)
            folge << AppLebenszyklus::name(args.at(0).value<AppLebenszustand>());
        QCOMPARE(folge, (QStringList{"inactive", "hidden", "inactive", "resumed"}));
        QVERIFY(lz.imVordergrund());
    }
};

QTEST_GUILESS_MAIN(TestAppLebenszyklus)
#include "test_applebenszyklus.moc"
