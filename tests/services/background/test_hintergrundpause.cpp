#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "services/Dienste.h"
#include "services/background/EnergiepolitikWaechter.h"
#include "services/background/HintergrundPause.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Plattform.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;
using namespace std::chrono_literals;

// How the application leaves the foreground.
enum class Weg { unfokussiert, verborgen, minimiert, angehalten };
Q_DECLARE_METATYPE(Weg)

class TestHintergrundPause : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeUhr> m_uhr;
    std::shared_ptr<FakeStromquelle> m_strom;
    AppLebenszyklus& lz() { return Dienste::hole<AppLebenszyklus>(); }

    void vordergrund()
    {
        lz().setHauptfenster(Hauptfensterzustand::sichtbar);
        lz().setAnwendungsZustand(Qt::ApplicationActive);
        QVERIFY(lz().imVordergrund());
    }

    void hintergrund(Weg weg = Weg::unfokussiert)
    {
        switch (weg) {
        case Weg::unfokussiert:
            lz().setAnwendungsZustand(Qt::ApplicationInactive);
            break;
        case Weg::verborgen:
            lz().setHauptfenster(Hauptfensterzustand::verborgen);
            break;
        case Weg::minimiert:
            lz().setHauptfenster(Hauptfensterzustand::minimiert);
            break;
        case Weg::angehalten:
            lz().setAnwendungsZustand(Qt::ApplicationSuspended);
            break;
        }
        QVERIFY(!lz().imVordergrund());
    }

    // Publishes a new factor through the watcher (45 % -> 2.0, 10 % -> 4.0, 80 % -> 1.0).
    void akku(int prozent)
    {
        m_strom->stand = prozent;
        auto t = Dienste::hole<EnergiepolitikWaechter>().auffrischen();
        QVERIFY(t.isReady());
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        m_uhr = std::make_unique<FakeUhr>();
        Plattform::zuruecksetzen();
        m_strom = std::make_shared<FakeStromquelle>();
        m_strom->akkuZustand = AkkuZustand::entlaedt;
        m_strom->stand = 80;
        Plattform::setze<Stromquelle>(m_strom);
        Plattform::setze<Konnektivitaet>(std::make_shared<FakeKonnektivitaet>());
        Dienste::setze<EnergiepolitikWaechter>(nullptr);
        Dienste::setze<AppLebenszyklus>(nullptr);
        vordergrund();
    }

    void cleanup()
    {
        m_uhr.reset();
        Plattform::zuruecksetzen();
        Dienste::setze<EnergiepolitikWaechter>(nullptr);
    }

    void laeuftPeriodisch()
    {
        HintergrundPause p;
        int n = 0;
        p.taktSetzen("a", 1s, [&n] { ++n; });
        QCOMPARE(p.schluessel(), QStringList{"a"});
        m_uhr->vorspulen(999);
        QCOMPARE(n, 0);
        m_uhr->vorspulen(1);
        QCOMPARE(n, 1);
        m_uhr->vorspulen(2000);
        QCOMPARE(n, 3);
    }

    void hintergrundStopptUndVordergrundHoltNach_data()
    {
        QTest::addColumn<Weg>("weg");
        QTest::newRow("window lost the focus (inactive)") << Weg::unfokussiert;
        QTest::newRow("hidden to the tray") << Weg::verborgen;
        QTest::newRow("minimised") << Weg::minimiert;
        QTest::newRow("suspended (paused)") << Weg::angehalten;
    }

    void hintergrundStopptUndVordergrundHoltNach()
    {
        QFETCH(Weg, weg);
        HintergrundPause p;
        QStringList laeufe;
        p.taktSetzen("uhr", 1s, [&laeufe] { laeufe << "uhr"; });
        p.taktSetzen("abruf", 5s, [&laeufe] { laeufe << "abruf"; });
        m_uhr->vorspulen(1000);
        QCOMPARE(laeufe, QStringList{"uhr"});

        hintergrund(weg);
        QVERIFY(!p.imVordergrund());
        QCOMPARE(m_uhr->aktiveTimer(), 0);
        m_uhr->vorspulen(60000);
        QCOMPARE(laeufe, QStringList{"uhr"});

        // Back: each job once, in the order of installation, then full periods.
        laeufe.clear();
        vordergrund();
        QCOMPARE(laeufe, (QStringList{"uhr", "abruf"}));
        m_uhr->vorspulen(999);
        QCOMPARE(laeufe.size(), 2);
        m_uhr->vorspulen(1);
        QCOMPARE(laeufe, (QStringList{"uhr", "abruf", "uhr"}));
        m_uhr->vorspulen(4000);
        QCOMPARE(laeufe.count("abruf"), 2);
    }

    void kurzWegVollePeriode()
    {
        HintergrundPause p;
        int n = 0;
        p.taktSetzen("a", 1s, [&n] { ++n; });
        m_uhr->vorspulen(500);
        hintergrund();
        m_uhr->vorspulen(200);
        vordergrund();
        QCOMPARE(n, 1);
        m_uhr->vorspulen(999);
        QCOMPARE(n, 1);
        m_uhr->vorspulen(1);
        QCOMPARE(n, 2);
    }

    void gleicherZustandAendertNichts()
    {
        HintergrundPause p;
        int n = 0;
        p.taktSetzen("a", 1s, [&n] { ++n; });
        hintergrund(Weg::unfokussiert);
        // inactive -> hidden: still background, nothing runs
        hintergrund(Weg::verborgen);
        QCOMPARE(n, 0);
        QCOMPARE(m_uhr->aktiveTimer(), 0);
    }

    void sofort_data()
    {
        QTest::addColumn<bool>("imVordergrund");
        QTest::newRow("foreground") << true;
        QTest::newRow("background") << false;
    }

    void sofort()
    {
        QFETCH(bool, imVordergrund);
        HintergrundPause p;
        p.taktSetzen("vorher", 1s, [] {});
        if (!imVordergrund)
            hintergrund();
        int n = 0;
        p.taktSetzen("a", 1s, [&n] { ++n; }, true);
        QCOMPARE(n, 1);
        m_uhr->vorspulen(1000);
        QCOMPARE(n, imVordergrund ? 2 : 1);
        QCOMPARE(p.laufendePeriode("a").has_value(), imVordergrund);
    }

    void zweimalSetzenEinTimer()
    {
        HintergrundPause p;
        int alt = 0, neu = 0;
        p.taktSetzen("a", 1s, [&alt] { ++alt; });
        p.taktSetzen("a", 1s, [&neu] { ++neu; });
        QCOMPARE(p.schluessel(), QStringList{"a"});
        QCOMPARE(m_uhr->aktiveTimer(), 1);
        m_uhr->vorspulen(3000);
        QCOMPARE(alt, 0);
        QCOMPARE(neu, 3);
    }

    void loeschen()
    {
        HintergrundPause p;
        int a = 0, b = 0;
        p.taktSetzen("a", 1s, [&a] { ++a; });
        p.taktSetzen("b", 1s, [&b] { ++b; });
        p.taktLoeschen("unbekannt");
        p.taktLoeschen("a");
        QCOMPARE(p.schluessel(), QStringList{"b"});
        m_uhr->vorspulen(1000);
        QCOMPARE(a, 0);
        QCOMPARE(b, 1);
    }

    void faktorWechselStartetNeuOhneLauf()
    {
        HintergrundPause p;
        int n = 0;
        p.taktSetzen("a", 1s, [&n] { ++n; });
        m_uhr->vorspulen(500);
        akku(45);
        QCOMPARE(n, 0);
        QCOMPARE(p.laufendePeriode("a"), std::optional(2000ms));
        m_uhr->vorspulen(1999);
        QCOMPARE(n, 0);
        m_uhr->vorspulen(1);
        QCOMPARE(n, 1);
    }

    void nurGrundWechselStartetNichtNeu()
    {
        akku(45);
        HintergrundPause p;
        int n = 0;
        p.taktSetzen("a", 1s, [&n] { ++n; });
        QCOMPARE(p.laufendePeriode("a"), std::optional(2000ms));
        m_uhr->vorspulen(1500);
        akku(30);
        m_uhr->vorspulen(500);
        QCOMPARE(n, 1);
    }

    void faktorWechselImHintergrund()
    {
        HintergrundPause p;
        QStringList laeufe;
        p.taktSetzen("a", 1s, [&laeufe] { laeufe << "a"; });
        p.taktSetzen("b", 3s, [&laeufe] { laeufe << "b"; });
        hintergrund();
        akku(10);
        QCOMPARE(m_uhr->aktiveTimer(), 0);
        QVERIFY(laeufe.isEmpty());

        vordergrund();
        QCOMPARE(laeufe, (QStringList{"a", "b"}));
        QCOMPARE(p.laufendePeriode("a"), std::optional(4000ms));
        QCOMPARE(p.laufendePeriode("b"), std::optional(12000ms));
    }

    void vordergrundFrischtAuf()
    {
        HintergrundPause p;
        p.taktSetzen("a", 1s, [] {});
        hintergrund();
        const int vorher = m_strom->zustandGelesen;
        m_strom->stand = 45;
        vordergrund();
        // The refresh found a new factor: the timers follow it.
        QCOMPARE(m_strom->zustandGelesen, vorher + 1);
        QCOMPARE(p.laufendePeriode("a"), std::optional(2000ms));
    }

    void nachholenErsetztEigenenTimer()
    {
        HintergrundPause p;
        int alt = 0, neu = 0;
        p.taktSetzen("a", 1s, [&] {
            ++alt;
            p.taktSetzen("a", 5s, [&neu] { ++neu; });
        });
        hintergrund();
        vordergrund();
        QCOMPARE(alt, 1);
        // The replacement keeps its own timer; the old one is not started again.
        QCOMPARE(m_uhr->aktiveTimer(), 1);
        QCOMPARE(p.laufendePeriode("a"), std::optional(5000ms));
        m_uhr->vorspulen(4999);
        QCOMPARE(alt, 1);
        QCOMPARE(neu, 0);
        m_uhr->vorspulen(1);
        QCOMPARE(neu, 1);
    }

    void nachholenLoeschtAnderen()
    {
        HintergrundPause p;
        QStringList laeufe;
        p.taktSetzen("a", 1s, [&] {
            laeufe << "a";
            p.taktLoeschen("b");
        });
        p.taktSetzen("b", 1s, [&laeufe] { laeufe << "b"; });
        hintergrund();
        vordergrund();
        QCOMPARE(laeufe, QStringList{"a"});
        QCOMPARE(p.schluessel(), QStringList{"a"});
    }

    void nachDisposeLaeuftNichts()
    {
        HintergrundPause p;
        int n = 0;
        p.taktSetzen("a", 1s, [&n] { ++n; });
        p.dispose();
        m_uhr->vorspulen(5000);
        hintergrund();
        vordergrund();
        akku(10);
        m_uhr->vorspulen(5000);
        QCOMPARE(n, 0);
        QVERIFY(p.schluessel().isEmpty());
    }

    void besitzerWeg()
    {
        auto* besitzer = new QObject;
        auto* p = new HintergrundPause(besitzer);
        int n = 0;
        p->taktSetzen("a", 1s, [&n] { ++n; });
        p->taktSetzen("b", 2s, [&n] { ++n; }, true);
        QCOMPARE(n, 1);
        delete besitzer;
        m_uhr->vorspulen(10000);
        hintergrund();
        vordergrund();
        akku(45);
        m_uhr->vorspulen(10000);
        QCOMPARE(n, 1);
        QCOMPARE(m_uhr->aktiveTimer(), 0);
    }

    void besitzerGehtImTakt()
    {
        // A job that closes its own screen: the remaining timers die with it.
        auto* besitzer = new QObject;
        auto* p = new HintergrundPause(besitzer);
        int n = 0;
        p->taktSetzen("schliessen", 1s, [besitzer] { delete besitzer; });
        p->taktSetzen("andere", 1s, [&n] { ++n; });
        hintergrund();
        vordergrund();
        QCOMPARE(n, 0);
        m_uhr->vorspulen(5000);
        QCOMPARE(n, 0);
    }
};

QTEST_GUILESS_MAIN(TestHintergrundPause)
#include "test_hintergrundpause.moc"
