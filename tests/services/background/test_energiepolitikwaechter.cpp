#include "TestMetatypen.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "LogMitschrift.h"
#include "services/Dienste.h"
#include "services/background/EnergiepolitikWaechter.h"
#include "services/platform/Plattform.h"
#include "utils/Fehler.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {
constexpr int kUnbekanntEnergiepolitikwaechter = -1000;

class KaputteKonnektivitaet final : public Konnektivitaet
{
public:
    QCoro::Task<QStringList> pruefen() override
    {
        throw Fehler(QStringLiteral("connectivity unavailable"));
        co_return {};
    }
};

const QString kLog = QStringLiteral("[I] [ENERGIE] ");
} // namespace

class TestEnergiepolitikWaechter : public QObject
{
    Q_OBJECT

    std::shared_ptr<FakeStromquelle> m_strom;
    std::shared_ptr<FakeKonnektivitaet> m_netz;
    EnergiepolitikWaechter& w() { return Dienste::hole<EnergiepolitikWaechter>(); }

    void auffrischen()
    {
        auto t = w().auffrischen();
        QVERIFY(t.isReady());
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        Plattform::zuruecksetzen();
        m_strom = std::make_shared<FakeStromquelle>();
        m_netz = std::make_shared<FakeKonnektivitaet>();
        Plattform::setze<Stromquelle>(m_strom);
        Plattform::setze<Konnektivitaet>(m_netz);
        Dienste::setze<EnergiepolitikWaechter>(nullptr);
    }

    void cleanup()
    {
        m_strom->freigeben();
        Dienste::setze<EnergiepolitikWaechter>(nullptr);
        Plattform::zuruecksetzen();
    }

    void anfangs()
    {
        QCOMPARE(w().politik(), Energiepolitik::ausgangszustand());
    }

    void lesungen_data()
    {
        QTest::addColumn<AkkuZustand>("zustand");
        QTest::addColumn<int>("stand");
        QTest::addColumn<bool>("mobil");
        QTest::addColumn<QString>("fehler");
        QTest::addColumn<QString>("text");

        const QString laden = "Energiepolitik(grosszuegig, ×1.0, am Ladegerät)";
        QTest::newRow("charging") << AkkuZustand::laedt << 5 << true << "" << laden;
        QTest::newRow("full counts as charging") << AkkuZustand::voll << 100 << false << "" << laden;
        QTest::newRow("connected, not charging") << AkkuZustand::angeschlossenNichtLadend << 40 << false << "" << laden;
        QTest::newRow("discharging 45 %")
            << AkkuZustand::entlaedt << 45 << false << "" << "Energiepolitik(sparsam, ×2.0, Akku 45 %)";
        QTest::newRow("level 101 is unknown")
            << AkkuZustand::entlaedt << 101 << true << "" << "Energiepolitik(sparsam, ×1.5, Mobilfunk)";
        QTest::newRow("level -1 is unknown")
            << AkkuZustand::entlaedt << -1 << true << "" << "Energiepolitik(sparsam, ×1.5, Mobilfunk)";
        QTest::newRow("no battery on mobile data")
            << AkkuZustand::unbekannt << kUnbekanntEnergiepolitikwaechter << true << ""
            << "Energiepolitik(sparsam, ×1.5, Mobilfunk)";
        QTest::newRow("failing state counts as not charging")
            << AkkuZustand::laedt << 30 << false << "zustand" << "Energiepolitik(sparsam, ×2.0, Akku 30 %)";
        QTest::newRow("failing level is unknown")
            << AkkuZustand::entlaedt << 10 << true << "stand" << "Energiepolitik(sparsam, ×1.5, Mobilfunk)";
        QTest::newRow("failing connectivity is no mobile data")
            << AkkuZustand::entlaedt << 15 << true << "netz" << "Energiepolitik(streng, ×4.0, Akku 15 %)";
        // normal x1.0 equals the initial policy in level and factor: nothing published.
        QTest::newRow("unremarkable is not published")
            << AkkuZustand::entlaedt << 80 << false << "" << "Energiepolitik(normal, ×1.0, Ausgangszustand)";
    }

    void lesungen()
    {
        QFETCH(AkkuZustand, zustand);
        QFETCH(int, stand);
        QFETCH(bool, mobil);
        QFETCH(QString, fehler);
        QFETCH(QString, text);
        m_strom->akkuZustand = zustand;
        if (stand != kUnbekanntEnergiepolitikwaechter)
            m_strom->stand = stand;
        m_netz->aktuell = mobil ? QStringList{"mobile"} : QStringList{"ethernet"};
        m_strom->zustandWirft = fehler == "zustand";
        m_strom->standWirft = fehler == "stand";
        if (fehler == "netz")
            Plattform::setze<Konnektivitaet>(std::make_shared<KaputteKonnektivitaet>());

        LogMitschrift log;
        QSignalSpy spy(&w(), &EnergiepolitikWaechter::politikGeaendert);
        auffrischen();
        QCOMPARE(w().politik().text(), text);
        const bool neu = !text.endsWith("Ausgangszustand)");
        QCOMPARE(spy.count(), neu ? 1 : 0);
        QCOMPARE(log.zeilen(), neu ? QStringList{kLog + "Energiepolitik: " + text} : QStringList{});
    }

    void nurDerGrundAendertSich()
    {
        m_strom->akkuZustand = AkkuZustand::entlaedt;
        m_strom->stand = 45;
        auffrischen();
        QCOMPARE(w().politik().grund(), QStringLiteral("Akku 45 %"));
        QCOMPARE(Energiepolitik::intervall(qint64(300000)), qint64(600000));

        LogMitschrift log;
        QSignalSpy spy(&w(), &EnergiepolitikWaechter::politikGeaendert);
        m_strom->stand = 30;
        auffrischen();
        QCOMPARE(spy.count(), 0);
        QVERIFY(log.zeilen().isEmpty());
        QCOMPARE(w().politik().grund(), QStringLiteral("Akku 45 %"));

        m_strom->stand = 20;
        auffrischen();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(w().politik().text(), QStringLiteral("Energiepolitik(streng, ×4.0, Akku 20 %)"));
    }

    void lesungWartetHoechstensDreiSekunden()
    {
        FakeUhr uhr;
        m_strom->zustandHaengt = true;
        m_strom->standHaengt = true;
        m_netz->aktuell = {"mobile", "wifi"};
        auto t = w().auffrischen();
        uhr.vorspulen(2999);
        QVERIFY(!t.isReady());
        QCOMPARE(m_strom->standGelesen, 0);
        uhr.vorspulen(1);
        // The state ran out of time: not charging; now the level waits.
        QCOMPARE(m_strom->standGelesen, 1);
        uhr.vorspulen(2999);
        QVERIFY(!t.isReady());
        uhr.vorspulen(1);
        QVERIFY(t.isReady());
        QCOMPARE(w().politik().text(), QStringLiteral("Energiepolitik(sparsam, ×1.5, Mobilfunk)"));
    }

    void einzelflug()
    {
        FakeUhr uhr;
        m_strom->zustandHaengt = true;
        m_strom->stand = 45;
        auto erste = w().auffrischen();
        auto zweite = w().auffrischen();
        QVERIFY(!erste.isReady());
        QVERIFY(zweite.isReady());
        QCOMPARE(m_strom->zustandGelesen, 1);

        m_strom->zustandHaengt = false;
        m_strom->freigeben();
        uhr.vorspulen(0);
        QVERIFY(erste.isReady());
        QCOMPARE(w().politik().faktor(), 2.0);

        // Done: the next trigger reads again.
        auffrischen();
        QCOMPARE(m_strom->zustandGelesen, 2);
    }

    void startenEinmalMitZustandsstrom()
    {
        m_strom->akkuZustand = AkkuZustand::entlaedt;
        m_strom->stand = 45;
        auto t = w().starten();
        QVERIFY(t.isReady());
        QCOMPARE(m_strom->beobachtet, 1);
        QCOMPARE(m_strom->zustandGelesen, 1);
        QCOMPARE(w().politik().faktor(), 2.0);

        auto nochmal = w().starten();
        QVERIFY(nochmal.isReady());
        QCOMPARE(m_strom->beobachtet, 1);
        QCOMPARE(m_strom->zustandGelesen, 1);

        // Plugging in: the event refreshes.
        m_strom->akkuZustand = AkkuZustand::laedt;
        m_strom->ereignis(AkkuZustand::laedt);
        QCOMPARE(m_strom->zustandGelesen, 2);
        QCOMPARE(w().politik(), Energiepolitik::amLadegeraet());

        // An error on the stream is logged and the subscription stays.
        LogMitschrift log;
        m_strom->stromFehlerMelden("bus gone");
        QCOMPARE(log.zeilen(), QStringList{"[D] [ENERGIE] Energiepolitik: Zustandsstrom: bus gone"});
        m_strom->ereignis(AkkuZustand::entlaedt);
        QCOMPARE(m_strom->zustandGelesen, 3);
    }

    void ohneZustandsstrom()
    {
        m_strom->beobachtenWirft = true;
        m_strom->akkuZustand = AkkuZustand::entlaedt;
        m_strom->stand = 10;
        LogMitschrift log;
        auto t = w().starten();
        QVERIFY(t.isReady());
        QCOMPARE(log.zeilen().value(0), QStringLiteral("[W] [ENERGIE] Energiepolitik: kein Zustandsstrom: no battery events"));
        QCOMPARE(w().politik().faktor(), 4.0);
        m_strom->ereignis(AkkuZustand::laedt);
        QCOMPARE(m_strom->zustandGelesen, 1);
    }
};

QTEST_GUILESS_MAIN(TestEnergiepolitikWaechter)
#include "test_energiepolitikwaechter.moc"
