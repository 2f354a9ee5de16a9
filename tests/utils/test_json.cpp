#include "utils/Json.h"
#include "utils/Zahlbereich.h"

#include <QTest>
#include <limits>

using namespace norvana;

namespace {

QByteArray verschachtelt(int tiefe, const QByteArray& innen = {})
{
    return QByteArray(tiefe, '[') + innen + QByteArray(tiefe, ']');
}

} // namespace

class TestJson : public QObject
{
    Q_OBJECT
private slots:
    void tiefe_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("gelesen");

        const int grenze = 256; // the reader's limit
        QTest::newRow("one level") << verschachtelt(1) << true;
        QTest::newRow("one below the limit") << verschachtelt(grenze - 1) << true;
        QTest::newRow("at the limit") << verschachtelt(grenze) << true;
        QTest::newRow("one above the limit") << verschachtelt(grenze + 1) << false;
        QTest::newRow("100000 levels") << verschachtelt(100'000) << false;
        QTest::newRow("objects count as levels")
            << QByteArray("{\"a\":").repeated(grenze) + "1" + QByteArray(grenze, '}') << true;
        QTest::newRow("objects above the limit")
            << QByteArray("{\"a\":").repeated(grenze + 1) + "1" + QByteArray(grenze + 1, '}') << false;
        QTest::newRow("objects and arrays mixed above the limit")
            << QByteArray("{\"a\":[").repeated(grenze / 2) + "{}" + QByteArray("]}").repeated(grenze / 2) << false;
        QTest::newRow("siblings do not add up")
            << "[" + (verschachtelt(grenze - 1) + ",").repeated(3) + "1]" << true;
        QTest::newRow("brackets in a text do not count")
            << "{\"t\":\"" + QByteArray(grenze * 4, '[') + "\"}" << true;
        QTest::newRow("escaped quote does not end the text")
            << "[\"\\\"" + QByteArray(grenze * 2, '{') + "\"]" << true;
        QTest::newRow("escaped backslash ends the text")
            << "[\"\\\\\"," + verschachtelt(grenze) + "]" << false;
        QTest::newRow("60 kB reply")
            << "{\"success\":true,\"data\":" + verschachtelt(30'000) + "}" << false;
    }

    void tiefe()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, gelesen);
        const std::optional<Json> j = json::parsen(text);
        QCOMPARE(j.has_value(), gelesen);
        if (j)
            QCOMPARE(json::schreiben(*j).size() > 0, true);
    }

    void abgeschnitten_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<bool>("alsInt");
        QTest::addColumn<qint64>("intWert");
        QTest::addColumn<bool>("alsInt64");
        QTest::addColumn<qint64>("int64Wert");

        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("fraction") << 41.9 << true << qint64(41) << true << qint64(41);
        QTest::newRow("negative fraction") << -41.9 << true << qint64(-41) << true << qint64(-41);
        QTest::newRow("int max") << 2147483647.0 << true << qint64(2147483647) << true << qint64(2147483647);
        QTest::newRow("int max + 1") << 2147483648.0 << false << qint64(0) << true << qint64(2147483648);
        QTest::newRow("int min") << -2147483648.0 << true << qint64(-2147483648LL) << true << qint64(-2147483648LL);
        QTest::newRow("int min - 1") << -2147483649.0 << false << qint64(0) << true << qint64(-2147483649LL);
        QTest::newRow("2^63") << 9223372036854775808.0 << false << qint64(0) << false << qint64(0);
        QTest::newRow("-2^63") << -9223372036854775808.0 << false << qint64(0) << true
                               << std::numeric_limits<qint64>::min();
        QTest::newRow("1e308") << 1e308 << false << qint64(0) << false << qint64(0);
        QTest::newRow("-1e308") << -1e308 << false << qint64(0) << false << qint64(0);
        QTest::newRow("nan") << nan << false << qint64(0) << false << qint64(0);
        QTest::newRow("infinity") << inf << false << qint64(0) << false << qint64(0);
        QTest::newRow("-infinity") << -inf << false << qint64(0) << false << qint64(0);
    }

    void abgeschnitten()
    {
        QFETCH(double, wert);
        QFETCH(bool, alsInt);
        QFETCH(qint64, intWert);
        QFETCH(bool, alsInt64);
        QFETCH(qint64, int64Wert);
        const std::optional<int> i = zahlbereich::abgeschnitten<int>(wert);
        QCOMPARE(i.has_value(), alsInt);
        if (i)
            QCOMPARE(qint64(*i), intWert);
        const std::optional<qint64> l = zahlbereich::abgeschnitten<qint64>(wert);
        QCOMPARE(l.has_value(), alsInt64);
        if (l)
            QCOMPARE(*l, int64Wert);
    }

    void gesaettigt_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<int>("summe");

        constexpr int max = std::numeric_limits<int>::max();
        constexpr int min = std::numeric_limits<int>::min();
        QTest::newRow("plain") << qint64(2) << qint64(3) << 5;
        QTest::newRow("at the top") << qint64(max - 1) << qint64(1) << max;
        QTest::newRow("over the top") << qint64(max) << qint64(1) << max;
        QTest::newRow("far over the top") << qint64(max) << qint64(max) << max;
        QTest::newRow("under the bottom") << qint64(min) << qint64(-1) << min;
        QTest::newRow("mixed signs") << qint64(max) << qint64(min) << -1;
    }

    void gesaettigt()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(int, summe);
        QCOMPARE(zahlbereich::summeGesaettigt(int(a), int(b)), summe);
        QCOMPARE(zahlbereich::gesaettigt<int>(a + b), summe);
    }

    // Integers as they come in a reply: beyond qint64 none, never a wrapped one.
    void ganzzahl_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::optional<qint64>>("ganz");
        QTest::addColumn<std::optional<qint64>>("ganzOderText");
        const std::optional<qint64> keine;
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        QTest::newRow("2^63") << QByteArray("9223372036854775808") << keine << keine;
        QTest::newRow("2^63 + 5") << QByteArray("9223372036854775813") << keine << keine;
        QTest::newRow("2^64 - 1") << QByteArray("18446744073709551615") << keine << keine;
        QTest::newRow("2^64 + 3") << QByteArray("18446744073709551619") << keine << keine;
        QTest::newRow("5.6e47") << QByteArray("5.6e47") << keine << keine;
        QTest::newRow("-1") << QByteArray("-1") << std::optional(qint64(-1)) << std::optional(qint64(-1));
        QTest::newRow("2^63 - 1") << QByteArray("9223372036854775807") << std::optional(max) << std::optional(max);
        QTest::newRow("-2^63") << QByteArray("-9223372036854775808") << std::optional(min) << std::optional(min);
        QTest::newRow("text 2^63") << QByteArray("\"9223372036854775808\"") << keine << keine;
        QTest::newRow("text 42") << QByteArray("\"42\"") << keine << std::optional(qint64(42));
    }

    void ganzzahl()
    {
        QFETCH(QByteArray, text);
        QFETCH(std::optional<qint64>, ganz);
        QFETCH(std::optional<qint64>, ganzOderText);
        const std::optional<Json> j = json::parsen(text);
        QVERIFY(j);
        QCOMPARE(json::ganzzahl(*j), ganz);
        QCOMPARE(json::ganzzahlOderText(*j), ganzOderText);
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "test_json.moc"
