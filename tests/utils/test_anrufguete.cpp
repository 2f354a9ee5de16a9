#include "utils/calls/AnrufGuete.h"

#include <QTest>
#include <limits>

using namespace norvana;

class TestAnrufGuete : public QObject
{
    Q_OBJECT
private slots:
    void stufe_data()
    {
        QTest::addColumn<int>("empfangen");
        QTest::addColumn<int>("verloren");
        QTest::addColumn<double>("jitter");
        QTest::addColumn<int>("stufe");

        QTest::newRow("too few") << 9 << 0 << 0.0 << 0;
        QTest::newRow("ten is enough") << 10 << 0 << 0.0 << 3;
        QTest::newRow("good") << 995 << 5 << 20.0 << 3;
        QTest::newRow("loss exactly 1 %") << 990 << 10 << 20.0 << 2;
        QTest::newRow("loss exactly 5 %") << 95 << 5 << 0.0 << 1;
        QTest::newRow("jitter exactly 30") << 100 << 0 << 30.0 << 2;
        QTest::newRow("jitter exactly 50") << 100 << 0 << 50.0 << 1;
        QTest::newRow("negative received") << -50 << 20 << 0.0 << 1;
        QTest::newRow("negative lost") << 100 << -7 << 0.0 << 3;
        QTest::newRow("both negative") << -1 << -1 << 0.0 << 0;
        QTest::newRow("jitter not a number") << 100 << 0 << std::numeric_limits<double>::quiet_NaN() << 3;
        QTest::newRow("jitter infinite") << 100 << 0 << std::numeric_limits<double>::infinity() << 3;
        QTest::newRow("jitter negative") << 100 << 0 << -80.0 << 3;
        QTest::newRow("large counts") << std::numeric_limits<int>::max() << std::numeric_limits<int>::max() << 0.0 << 1;
    }

    void stufe()
    {
        QFETCH(int, empfangen);
        QFETCH(int, verloren);
        QFETCH(double, jitter);
        QFETCH(int, stufe);
        QCOMPARE(anrufGueteStufe(empfangen, verloren, jitter), stufe);
    }
};

QTEST_GUILESS_MAIN(TestAnrufGuete)
#include "test_anrufguete.moc"
