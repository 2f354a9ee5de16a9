#include "utils/werkzeuge/RechnerEingabe.h"

#include <QTest>

using namespace norvana;

namespace {

// Keys separated by spaces; "=5" as a first key starts from the result 5.
RechnerStand eingabeFolge(const QString& tasten)
{
    RechnerStand s;
    for (const QString& t : tasten.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (t.startsWith(QLatin1Char('=')) && t.size() > 1)
            s = RechnerStand::mitErgebnis(t.mid(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
        else
            s = rechnerTaste(s, t);
    }
    return s;
}

} // namespace

class TestRechnerEingabe : public QObject
{
    Q_OBJECT

private slots:
    void folgen_data()
    {
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("nachErgebnis");
        const QString mal = QString(QChar(0x00D7));
        const QString geteilt = QString(QChar(0x00F7));
        const QString pm = QString(QChar(0x00B1));
        const QString rueck = QString(QChar(0x232B));
        QTest::newRow("empty comma") << ","
                                     << "0," << false;
        QTest::newRow("empty times") << mal << "" << false;
        QTest::newRow("empty minus") << "-"
                                     << "-" << false;
        QTest::newRow("empty close") << ")"
                                     << "" << false;
        QTest::newRow("empty bracket key") << "()"
                                           << "(" << false;
        QTest::newRow("empty backspace") << rueck << "" << false;
        QTest::newRow("empty percent") << "%"
                                       << "" << false;
        QTest::newRow("empty sign") << pm << "-" << false;
        QTest::newRow("implicit times") << "5 ("
                                        << "5" + mal + "(" << false;
        QTest::newRow("implicit times bracket key") << "5 ()"
                                                    << "5" + mal + "(" << false;
        QTest::newRow("bracket key closes") << "( 5 ()"
                                            << "(5)" << false;
        QTest::newRow("no second close") << "( 5 ) )"
                                         << "(5)" << false;
        QTest::newRow("second comma ignored") << "1 , 5 ,"
                                              << "1,5" << false;
        QTest::newRow("comma after operator") << "1 , 5 + ,"
                                              << "1,5+0," << false;
        QTest::newRow("negative factor") << "5 " + mal + " -"
                                         << "5" + mal + "-" << false;
        QTest::newRow("operator replaced") << "5 + " + mal << "5" + mal << false;
        QTest::newRow("minus replaces minus") << "5 - -"
                                              << "5-" << false;
        QTest::newRow("only last replaced") << "5 " + mal + " - +"
                                            << "5" + mal + "+" << false;
        QTest::newRow("after open bracket") << "( " + geteilt << "(" << false;
        QTest::newRow("percent twice") << "5 % %"
                                       << "5%%" << false;
        QTest::newRow("percent needs value") << "5 + %"
                                             << "5+" << false;
        QTest::newRow("sign after subtraction") << "5 - 3 " + pm << "5--3" << false;
        QTest::newRow("sign back") << "5 - 3 " + pm + " " + pm << "5-3" << false;
        QTest::newRow("sign after times") << "5 " + mal + " 3 " + pm << "5" + mal + "-3" << false;
        QTest::newRow("sign removed after times") << "5 " + mal + " 3 " + pm + " " + pm << "5" + mal + "3" << false;
        QTest::newRow("sign in bracket") << "( 3 " + pm << "(-3" << false;
        QTest::newRow("sign after operator") << "5 + " + pm << "5+-" << false;
        QTest::newRow("sign after bracket") << "( 3 ) " + pm << "(3)-" << false;
        QTest::newRow("result digit") << "=5 7"
                                      << "7" << false;
        QTest::newRow("result operator") << "=5 +"
                                         << "5+" << false;
        QTest::newRow("result comma") << "=5 ,"
                                      << "0," << false;
        QTest::newRow("result open") << "=5 ("
                                     << "(" << false;
        QTest::newRow("result close") << "=5 )"
                                      << "5" << true;
        QTest::newRow("result sign") << "=5 " + pm << "-5" << true;
        QTest::newRow("result sign twice") << "=5 " + pm + " " + pm << "5" << true;
        QTest::newRow("result backspace") << "=5 " + rueck << "" << false;
        QTest::newRow("result percent") << "=5 %"
                                        << "5%" << false;
        QTest::newRow("result AC") << "=5 AC"
                                   << "" << false;
        QTest::newRow("result decimals") << "=1234,5"
                                         << "1234,5" << true;
        // A result in exponent form changes sign as a whole.
        QTest::newRow("exponent negated") << "=1,5E21 " + pm << "-1,5E+21" << true;
        QTest::newRow("negative exponent negated") << "=-1E-7 " + pm << "1E-7" << true;
        QTest::newRow("exponent after operator") << "=1,5E21 + 2 " + pm << "1,5E+21+-2" << false;
        QTest::newRow("equals ignored") << "5 ="
                                        << "5" << false;
        QTest::newRow("unknown ignored") << "5 a"
                                         << "5" << false;
        QTest::newRow("point is comma") << "5 ."
                                        << "5," << false;
    }
    void folgen()
    {
        QFETCH(QString, tasten);
        QFETCH(QString, text);
        QFETCH(bool, nachErgebnis);
        const RechnerStand s = eingabeFolge(tasten);
        QCOMPARE(s.text, text);
        QCOMPARE(s.nachErgebnis, nachErgebnis);
    }

    // At the cap a key that lengthens the input is refused; one that keeps or shortens it acts.
    void laengenGrenze_data()
    {
        QTest::addColumn<QString>("taste");
        QTest::addColumn<QString>("ende"); // the last characters after the key
        QTest::addColumn<bool>("zuLang");
        QTest::newRow("digit") << "7"
                               << "9+" << true;
        QTest::newRow("bracket") << "("
                                 << "9+" << true;
        QTest::newRow("sign") << QString(QChar(0x00B1)) << "9+" << true;
        QTest::newRow("operator replaced") << "-"
                                           << "9-" << false;
        QTest::newRow("backspace") << QString(QChar(0x232B)) << "99" << false;
        QTest::newRow("AC") << "AC"
                            << "" << false;
    }
    void laengenGrenze()
    {
        QFETCH(QString, taste);
        QFETCH(QString, ende);
        QFETCH(bool, zuLang);
        // rechnerLaengeMax characters, ending on an operator.
        const RechnerStand voll{QString(rechnerLaengeMax - 1, QLatin1Char('9')) + QLatin1Char('+'), false};
        QCOMPARE(rechnerZuLang(voll, taste), zuLang);
        const RechnerStand danach = rechnerTaste(voll, taste);
        QVERIFY(danach.text.size() <= rechnerLaengeMax);
        QVERIFY(danach.text.endsWith(ende) || (ende.isEmpty() && danach.text.isEmpty()));
        if (zuLang)
            QCOMPARE(danach, voll);
    }

    // A million keys leave at most the cap.
    void vieleTasten()
    {
        RechnerStand s;
        for (int i = 0; i < 1000000; ++i)
            s = rechnerTaste(s, i % 7 == 6 ? QStringLiteral("+") : QStringLiteral("4"));
        QCOMPARE(s.text.size(), qsizetype(rechnerLaengeMax));
    }
};

QTEST_MAIN(TestRechnerEingabe)
#include "test_rechnereingabe.moc"
