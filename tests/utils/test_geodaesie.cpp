#include "utils/Geodaesie.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace norvana;

class TestGeodaesie : public QObject
{
    Q_OBJECT

private slots:
    void meter_data()
    {
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon1");
        QTest::addColumn<double>("lat2");
        QTest::addColumn<double>("lon2");
        QTest::addColumn<bool>("zahl");
        QTest::addColumn<double>("meter");
        QTest::addColumn<int>("ganz");
        // Vincenty's own worked example (Flinders Peak to Buninyong).
        QTest::newRow("flinders peak") << -37.95103342 << 144.42486789 << -37.65282114 << 143.92649554 << true
                                       << 54972.271 << 54972;
        QTest::newRow("one degree on the equator") << 0.0 << 0.0 << 0.0 << 1.0 << true << 111319.491 << 111319;
        QTest::newRow("equator to pole") << 0.0 << 0.0 << 90.0 << 0.0 << true << 10001965.729 << 10001966;
        QTest::newRow("same point") << 48.1366 << 11.5479 << 48.1366 << 11.5479 << true << 0.0 << 0;
        QTest::newRow("across the date line") << 0.0 << 179.5 << 0.0 << -179.5 << true << 111319.491 << 111319;
        // Nearly antipodal: the iteration never settles.
        QTest::newRow("antipodes") << 0.0 << 0.0 << 0.5 << 179.7 << false << 0.0 << 0;
        QTest::newRow("no number") << std::numeric_limits<double>::quiet_NaN() << 0.0 << 1.0 << 1.0 << false << 0.0
                                   << 0;
    }
    void meter()
    {
        QFETCH(double, lat1);
        QFETCH(double, lon1);
        QFETCH(double, lat2);
        QFETCH(double, lon2);
        QFETCH(bool, zahl);
        QFETCH(double, meter);
        QFETCH(int, ganz);
        const std::optional<double> m = vincentyMeter({lat1, lon1}, {lat2, lon2});
        QCOMPARE(m.has_value(), zahl);
        if (m)
            QVERIFY2(std::abs(*m - meter) < 0.01, qPrintable(QString::number(*m, 'f', 4)));
        QCOMPARE(ganzeMeter({lat1, lon1}, {lat2, lon2}), ganz);
    }

    // For limits: Vincenty rounded; where it does not settle, the great circle, still far above any limit.
    void entfernung_data()
    {
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon1");
        QTest::addColumn<double>("lat2");
        QTest::addColumn<double>("lon2");
        QTest::addColumn<bool>("zahl");
        QTest::addColumn<qint64>("mindestens");
        QTest::addColumn<qint64>("hoechstens");
        QTest::newRow("flinders peak") << -37.95103342 << 144.42486789 << -37.65282114 << 143.92649554 << true
                                       << qint64(54972) << qint64(54972);
        QTest::newRow("equator to pole") << 0.0 << 0.0 << 90.0 << 0.0 << true << qint64(10001966) << qint64(10001966);
        QTest::newRow("antipodes") << 0.0 << 0.0 << 0.5 << 179.7 << true << qint64(19900000) << qint64(20040000);
        QTest::newRow("exact antipodes") << 10.0 << 20.0 << -10.0 << -160.0 << true << qint64(19900000)
                                         << qint64(20040000);
        QTest::newRow("no number") << std::numeric_limits<double>::infinity() << 0.0 << 1.0 << 1.0 << false << qint64(0)
                                   << qint64(0);
    }
    void entfernung()
    {
        QFETCH(double, lat1);
        QFETCH(double, lon1);
        QFETCH(double, lat2);
        QFETCH(double, lon2);
        QFETCH(bool, zahl);
        QFETCH(qint64, mindestens);
        QFETCH(qint64, hoechstens);
        const std::optional<qint64> m = entfernungMeter({lat1, lon1}, {lat2, lon2});
        QCOMPARE(m.has_value(), zahl);
        if (m)
            QVERIFY2(*m >= mindestens && *m <= hoechstens, qPrintable(QString::number(*m)));
    }
};

QTEST_GUILESS_MAIN(TestGeodaesie)
#include "test_geodaesie.moc"
