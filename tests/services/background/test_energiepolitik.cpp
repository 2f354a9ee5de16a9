#include "services/Dienste.h"
#include "services/background/Energiepolitik.h"
#include "services/background/EnergiepolitikWaechter.h"

#include <QTest>

using namespace norvana;
using namespace std::chrono_literals;

namespace {
constexpr int kUnbekannt = -1000;
}

class TestEnergiepolitik : public QObject
{
    Q_OBJECT
private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void ausZustand_data()
    {
        QTest::addColumn<int>("ladestand");
        QTest::addColumn<bool>("laedt");
        QTest::addColumn<bool>("mobil");
        QTest::addColumn<QString>("stufe");
        QTest::addColumn<double>("faktor");
        QTest::addColumn<QString>("grund");

        QTest::newRow("charging overrides 5 % on mobile data")
            << 5 << true << true << "grosszuegig" << 1.0 << "am Ladegerät";
        QTest::newRow("charging, level unknown") << kUnbekannt << true << false << "grosszuegig" << 1.0 << "am Ladegerät";
        QTest::newRow("0 %") << 0 << false << false << "streng" << 4.0 << "Akku 0 %";
        QTest::newRow("exactly 20 %") << 20 << false << false << "streng" << 4.0 << "Akku 20 %";
        QTest::newRow("15 % on mobile data: battery wins") << 15 << false << true << "streng" << 4.0 << "Akku 15 %";
        QTest::newRow("21 %") << 21 << false << false << "sparsam" << 2.0 << "Akku 21 %";
        QTest::newRow("45 %") << 45 << false << false << "sparsam" << 2.0 << "Akku 45 %";
        QTest::newRow("40 % on mobile data: battery wins") << 40 << false << true << "sparsam" << 2.0 << "Akku 40 %";
        QTest::newRow("exactly 50 %") << 50 << false << false << "sparsam" << 2.0 << "Akku 50 %";
        QTest::newRow("51 % alone") << 51 << false << false << "normal" << 1.0 << "unauffällig";
        QTest::newRow("51 % on mobile data") << 51 << false << true << "sparsam" << 1.5 << "Mobilfunk";
        QTest::newRow("unknown level on mobile data") << kUnbekannt << false << true << "sparsam" << 1.5 << "Mobilfunk";
        QTest::newRow("unknown level, no mobile data") << kUnbekannt << false << false << "normal" << 1.0 << "unauffällig";
        QTest::newRow("100 %") << 100 << false << false << "normal" << 1.0 << "unauffällig";
    }

    void ausZustand()
    {
        QFETCH(int, ladestand);
        QFETCH(bool, laedt);
        QFETCH(bool, mobil);
        QFETCH(QString, stufe);
        QFETCH(double, faktor);
        QFETCH(QString, grund);
        const auto p = Energiepolitik::ausZustand(ladestand == kUnbekannt ? std::nullopt : std::optional<int>(ladestand),
                                                  laedt, mobil);
        QCOMPARE(Energiepolitik::stufenName(p.stufe()), stufe);
        QCOMPARE(p.faktor(), faktor);
        QCOMPARE(p.grund(), grund);
    }

    void festeWerte()
    {
        QCOMPARE(Energiepolitik::ausgangszustand().text(), QStringLiteral("Energiepolitik(normal, ×1.0, Ausgangszustand)"));
        QCOMPARE(Energiepolitik::amLadegeraet().text(), QStringLiteral("Energiepolitik(grosszuegig, ×1.0, am Ladegerät)"));
        QCOMPARE(Energiepolitik::unauffaellig().text(), QStringLiteral("Energiepolitik(normal, ×1.0, unauffällig)"));
        QVERIFY(Energiepolitik::ausgangszustand() != Energiepolitik::unauffaellig());
    }

    void text_data()
    {
        QTest::addColumn<int>("ladestand");
        QTest::addColumn<bool>("mobil");
        QTest::addColumn<QString>("text");
        QTest::newRow("45 %") << 45 << false << "Energiepolitik(sparsam, ×2.0, Akku 45 %)";
        QTest::newRow("mobile data") << kUnbekannt << true << "Energiepolitik(sparsam, ×1.5, Mobilfunk)";
        QTest::newRow("15 %") << 15 << true << "Energiepolitik(streng, ×4.0, Akku 15 %)";
    }

    void text()
    {
        QFETCH(int, ladestand);
        QFETCH(bool, mobil);
        QFETCH(QString, text);
        QCOMPARE(Energiepolitik::ausZustand(ladestand == kUnbekannt ? std::nullopt : std::optional<int>(ladestand),
                                            false, mobil)
                     .text(),
                 text);
    }

    void intervall_data()
    {
        QTest::addColumn<int>("ladestand");
        QTest::addColumn<bool>("mobil");
        QTest::addColumn<qint64>("basis");
        QTest::addColumn<qint64>("erwartet");
        // 45 % -> 2.0, mobile data -> 1.5, 10 % -> 4.0, 80 % -> 1.0
        QTest::newRow("300 s x 2 = 600 s") << 45 << false << qint64(300000) << qint64(600000);
        QTest::newRow("15 s x 1.5 = 23 s (half rounds up)") << kUnbekannt << true << qint64(15000) << qint64(23000);
        QTest::newRow("1 s x 1.5 = 2 s") << kUnbekannt << true << qint64(1000) << qint64(2000);
        QTest::newRow("500 ms x 1.5 = 1 s") << kUnbekannt << true << qint64(500) << qint64(1000);
        QTest::newRow("900 s x 4 = 3600 s") << 10 << false << qint64(900000) << qint64(3600000);
        QTest::newRow("100 ms x 2: at least 1 s") << 45 << false << qint64(100) << qint64(1000);
        QTest::newRow("1 ms x 4: at least 1 s") << 10 << false << qint64(1) << qint64(1000);
        QTest::newRow("1250 ms x 2 = 2.5 s -> 3 s") << 45 << false << qint64(1250) << qint64(3000);
        QTest::newRow("1240 ms x 2 = 2.48 s -> 2 s") << 45 << false << qint64(1240) << qint64(2000);
        QTest::newRow("factor 1.0 keeps 500 ms") << 80 << false << qint64(500) << qint64(500);
        QTest::newRow("factor 1.0 keeps 1001 ms") << 80 << false << qint64(1001) << qint64(1001);
    }

    void intervall()
    {
        QFETCH(int, ladestand);
        QFETCH(bool, mobil);
        QFETCH(qint64, basis);
        QFETCH(qint64, erwartet);
        const auto p = Energiepolitik::ausZustand(ladestand == kUnbekannt ? std::nullopt : std::optional<int>(ladestand),
                                                  false, mobil);
        QCOMPARE(p.intervall(std::chrono::milliseconds(basis)).count(), erwartet);
    }

    void mitDerAktuellenPolitik()
    {
        // The watcher starts with the initial policy: periods stay as given.
        Dienste::setze<EnergiepolitikWaechter>(nullptr);
        QCOMPARE(Energiepolitik::intervall(qint64(300000)), qint64(300000));
        QCOMPARE(Energiepolitik::intervall(qint64(500)), qint64(500));
    }
};

QTEST_GUILESS_MAIN(TestEnergiepolitik)
#include "test_energiepolitik.moc"
