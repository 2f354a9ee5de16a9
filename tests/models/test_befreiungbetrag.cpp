#include "models/befreiung/BefreiungBetrag.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

class TestBefreiungBetrag : public QObject
{
    Q_OBJECT

private slots:
    void betragCent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cent"); // -1: none
        QTest::newRow("German with thousands") << "1.234,56" << qint64(123456);
        QTest::newRow("one decimal") << "1234,5" << qint64(123450);
        QTest::newRow("thousands dots only") << "1.234" << qint64(123400);
        QTest::newRow("two thousands groups") << "1.234.567" << qint64(123456700);
        QTest::newRow("point as decimal point") << "12.5" << qint64(1250);
        QTest::newRow("two decimals with a point") << "1.23" << qint64(123);
        QTest::newRow("two commas") << "1,234,567" << qint64(-1);
        QTest::newRow("blanks around and inside") << "  1 200 " << qint64(120000);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("blanks only") << "   " << qint64(-1);
        QTest::newRow("half a cent away from zero") << "0,005" << qint64(1);
        QTest::newRow("whole euros") << "5" << qint64(500);
        QTest::newRow("negative") << "-5" << qint64(-1);
        QTest::newRow("negative German") << "-1.234,56" << qint64(-1);
        QTest::newRow("letters") << "zwölf" << qint64(-1);
        QTest::newRow("euro sign") << "12 €" << qint64(-1);
        QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << qint64(-1);
        QTest::newRow("400 digits after the comma")
            << QStringLiteral("1,") + QString(400, QLatin1Char('1')) << qint64(111);
        QTest::newRow("huge exponent") << "1e300" << qint64(-1);
        QTest::newRow("not a number") << "nan" << qint64(-1);
        QTest::newRow("infinity") << "inf" << qint64(-1);
    }
    void betragCent()
    {
        QFETCH(QString, text);
        QFETCH(qint64, cent);
        const std::optional<qint64> r = befreiungBetragCent(text);
        QCOMPARE(r.has_value(), cent >= 0);
        if (r)
            QCOMPARE(*r, cent);
    }

    void euro_data()
    {
        QTest::addColumn<qint64>("cent");
        QTest::addColumn<QString>("text");
        QTest::newRow("below one euro") << qint64(95) << QString::fromUtf8("0,95\u00a0€");
        QTest::newRow("whole") << qint64(300) << QString::fromUtf8("3,00\u00a0€");
        QTest::newRow("thousands") << qint64(123456) << QString::fromUtf8("1.234,56\u00a0€");
        QTest::newRow("zero") << qint64(0) << QString::fromUtf8("0,00\u00a0€");
    }
    void euro()
    {
        QFETCH(qint64, cent);
        QFETCH(QString, text);
        QCOMPARE(befreiungEuro(cent), text);
    }
};

QTEST_MAIN(TestBefreiungBetrag)
#include "test_befreiungbetrag.moc"
