#include "TestMetatypen.h"
#include "utils/werkzeuge/RechnerAusdruck.h"

#include <QLocale>
#include <QTest>
#include <cmath>

using namespace norvana;

class TestRechnerAusdruck : public QObject
{
    Q_OBJECT

private slots:
    void werte_data()
    {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<double>("wert");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("spaces") << "   " << 0.0;
        QTest::newRow("trimmed") << " 2 + 3 " << 5.0;
        QTest::newRow("x") << "2x3" << 6.0;
        QTest::newRow("star") << "2*3" << 6.0;
        QTest::newRow("middle dot") << QString::fromUtf8("2·3") << 6.0;
        QTest::newRow("slash") << "8/2" << 4.0;
        QTest::newRow("colon") << "8:2" << 4.0;
        QTest::newRow("minus sign") << QString::fromUtf8("5−3") << 2.0;
        QTest::newRow("precedence") << QString::fromUtf8("2+3×4") << 14.0;
        QTest::newRow("brackets") << QString::fromUtf8("(2+3)×4") << 20.0;
        QTest::newRow("deepest nesting") << QString(200, QLatin1Char('(')) + "7" + QString(200, QLatin1Char(')'))
                                         << 7.0;
        QTest::newRow("signed factors") << QString::fromUtf8("-2×-3") << 6.0;
        QTest::newRow("double minus") << "--5" << 5.0;
        QTest::newRow("plus minus") << "+-5" << -5.0;
        QTest::newRow("both separators") << "1,5+1.5" << 3.0;
        QTest::newRow("leading comma") << ",5" << 0.5;
        QTest::newRow("trailing comma") << "5," << 5.0;
        QTest::newRow("exponent") << "2E3" << 2000.0;
        QTest::newRow("comma before exponent") << "2,E3" << 2000.0;
        QTest::newRow("signed exponent") << "1,5E+21" << 1.5e21;
        QTest::newRow("zero divided") << QString::fromUtf8("0÷5") << 0.0;
        QTest::newRow("percent added") << "200 + 10%" << 220.0;
        QTest::newRow("percent taken") << "200 - 10%" << 180.0;
        QTest::newRow("percent twice") << "200 + 10% + 10%" << 242.0;
        QTest::newRow("percent times") << QString::fromUtf8("200 × 10%") << 20.0;
        QTest::newRow("percent first") << QString::fromUtf8("10% × 200") << 20.0;
        QTest::newRow("percent divisor") << QString::fromUtf8("200 ÷ 10%") << 2000.0;
        QTest::newRow("percent alone") << "50%" << 0.5;
        QTest::newRow("bracket percent") << "(200 + 10)%" << 2.1;
        QTest::newRow("product of percent is plain") << QString::fromUtf8("200 + 2 × 5%") << 200.1;
        QTest::newRow("negative percent") << "100 - -5%" << 105.0;
        QTest::newRow("rounded") << "0,1 + 0,2" << 0.3;
        QTest::newRow("literal below range") << "1E-999" << 0.0;
        QTest::newRow("deep but allowed")
            << QString(150, QLatin1Char('(')) + "7" + QString(150, QLatin1Char(')')) << 7.0;
    }
    void werte()
    {
        QFETCH(QString, ausdruck);
        QFETCH(double, wert);
        const RechnerErgebnis e = rechnerAuswerten(ausdruck);
        QVERIFY2(e.wert.has_value(), qPrintable(ausdruck));
        QVERIFY(!e.fehler.has_value());
        QCOMPARE(*e.wert, wert);
    }

    void fehler_data()
    {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QString>("zeichen");
        const auto f = [](RechnerFehler r) { return static_cast<int>(r); };
        QTest::newRow("juxtaposed") << "2(3)" << f(RechnerFehler::unerwartetesZeichen) << "(";
        QTest::newRow("bracket without start") << "5)" << f(RechnerFehler::klammerOhneAnfang) << "";
        QTest::newRow("not closed") << "(5" << f(RechnerFehler::klammerNichtGeschlossen) << "";
        QTest::newRow("incomplete") << "5+" << f(RechnerFehler::unvollstaendig) << "";
        QTest::newRow("open only") << "(" << f(RechnerFehler::unvollstaendig) << "";
        QTest::newRow("minus only") << "-" << f(RechnerFehler::unvollstaendig) << "";
        QTest::newRow("too large") << QString::fromUtf8("1E308×10") << f(RechnerFehler::zuGross) << "";
        QTest::newRow("literal beyond range") << "1E999" << f(RechnerFehler::zuGross) << "";
        QTest::newRow("division by zero") << QString::fromUtf8("5÷(2-2)") << f(RechnerFehler::divisionDurchNull) << "";
        QTest::newRow("division by zero plain")
            << QString::fromUtf8("5÷0") << f(RechnerFehler::divisionDurchNull) << "";
        QTest::newRow("two numbers") << "5 5" << f(RechnerFehler::unerwartetesZeichen) << "5";
        QTest::newRow("second comma") << "1,2,3" << f(RechnerFehler::unerwartetesZeichen) << ",";
        QTest::newRow("bare exponent") << "2E" << f(RechnerFehler::unerwartetesZeichen) << "E";
        QTest::newRow("exponent sign only") << "2E+" << f(RechnerFehler::unerwartetesZeichen) << "E";
        QTest::newRow("leading times") << QString::fromUtf8("×5") << f(RechnerFehler::unerwartetesZeichen)
                                       << QString::fromUtf8("×");
        // Nesting has a bound: deep input is an error, not an exhausted stack.
        QTest::newRow("too deep") << QString(10000, QLatin1Char('(')) << f(RechnerFehler::zuTief) << "";
        QTest::newRow("too deep closed") << QString(201, QLatin1Char('(')) + "1" + QString(201, QLatin1Char(')'))
                                         << f(RechnerFehler::zuTief) << "";
    }
    void fehler()
    {
        QFETCH(QString, ausdruck);
        QFETCH(int, fehler);
        QFETCH(QString, zeichen);
        const RechnerErgebnis e = rechnerAuswerten(ausdruck);
        QVERIFY(!e.wert.has_value());
        QVERIFY(e.fehler.has_value());
        QCOMPARE(static_cast<int>(*e.fehler), fehler);
        QCOMPARE(e.zeichen.value_or(QString()), zeichen);
    }

    void format_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << 999999999999.0 << "999.999.999.999";
        QTest::newRow("rounds up to exponent") << 999999999999.5 << "1E+12";
        QTest::newRow("1e12") << 1e12 << "1E+12";
        QTest::newRow("1e-6") << 1e-6 << "0,000001";
        QTest::newRow("1e-7") << 1e-7 << "1E-7";
        QTest::newRow("negative exponent form") << -2.5e15 << "-2,5E+15";
        QTest::newRow("1.5e21") << 1.5e21 << "1,5E+21";
        QTest::newRow("decimals") << 1234.5 << "1.234,5";
        QTest::newRow("twelve digits") << 123456789012.0 << "123.456.789.012";
        QTest::newRow("hundred") << 100.0 << "100";
        QTest::newRow("negative half") << -0.5 << "-0,5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("float noise") << 0.30000000000000004 << "0,3";
        QTest::newRow("infinity") << HUGE_VAL << QString::fromUtf8("∞");
        QTest::newRow("minus infinity") << -HUGE_VAL << QString::fromUtf8("-∞");
        QTest::newRow("nan") << std::nan("") << "NaN";
    }
    void format()
    {
        QFETCH(double, wert);
        QFETCH(QString, text);
        QCOMPARE(rechnerZahlFormat(wert), text);
        // The system's locale plays no part.
        const QLocale vorher;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString deutsch = rechnerZahlFormat(wert);
        QLocale::setDefault(vorher);
        QCOMPARE(deutsch, text);
    }

    void roh_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimals") << 1234.5 << "1234,5";
        QTest::newRow("negative") << -0.5 << "-0,5";
        QTest::newRow("exponent") << 1.5e21 << "1,5E+21";
        QTest::newRow("infinity") << HUGE_VAL << "0";
        QTest::newRow("nan") << std::nan("") << "0";
    }
    void roh()
    {
        QFETCH(double, wert);
        QFETCH(QString, text);
        QCOMPARE(rechnerZahlRoh(wert), text);
    }

    void ausdruckFormat_data()
    {
        QTest::addColumn<QString>("ausdruck");
        QTest::addColumn<QString>("text");
        QTest::newRow("mixed") << "1234,5678+12345"
                               << "1.234,5678+12.345";
        QTest::newRow("exponent unchanged") << "1,5E+21"
                                            << "1,5E+21";
        QTest::newRow("operators") << QString::fromUtf8("1000000×(2000-1)") << QString::fromUtf8("1.000.000×(2.000-1)");
    }
    void ausdruckFormat()
    {
        QFETCH(QString, ausdruck);
        QFETCH(QString, text);
        QCOMPARE(rechnerAusdruckFormat(ausdruck), text);
        const QLocale vorher;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString deutsch = rechnerAusdruckFormat(ausdruck);
        QLocale::setDefault(vorher);
        QCOMPARE(deutsch, text);
    }

    void runden()
    {
        QCOMPARE(rechnerRunden(0.1 + 0.2), 0.3);
        QCOMPARE(rechnerRunden(1.0 / 3.0), 0.333333333333);
        QVERIFY(std::isinf(rechnerRunden(HUGE_VAL)));
        QVERIFY(std::isnan(rechnerRunden(std::nan(""))));
    }
};

QTEST_MAIN(TestRechnerAusdruck)
#include "test_rechnerausdruck.moc"
