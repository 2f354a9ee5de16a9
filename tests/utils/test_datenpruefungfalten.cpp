#include "utils/datenpruefung/DatenPruefungFalten.h"

#include <QTest>

using namespace norvana;

class TestDatenPruefungFalten : public QObject
{
    Q_OBJECT
private slots:
    void falten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gefaltet");
        QTest::newRow("sharp s") << QStringLiteral("Straße") << QStringLiteral("strasse");
        QTest::newRow("capital umlaut") << QStringLiteral("Ärzte") << QStringLiteral("arzte");
        QTest::newRow("ligatures") << QStringLiteral("Œuvre Æsir") << QStringLiteral("oeuvre aesir");
        QTest::newRow("combining accent dropped") << QStringLiteral("e\u0301te") << QStringLiteral("ete");
        QTest::newRow("polish") << QStringLiteral("Łódź") << QStringLiteral("lodz");
        QTest::newRow("turkish dotless i") << QStringLiteral("ılık") << QStringLiteral("ilik");
        QTest::newRow("romanian comma below") << QStringLiteral("Ștefan Țară") << QStringLiteral("stefan tara");
        QTest::newRow("greek final sigma") << QStringLiteral("Οδός") << QStringLiteral("οδοσ");
        QTest::newRow("greek accents") << QStringLiteral("Άλφα ΐ") << QStringLiteral("αλφα ι");
        QTest::newRow("cyrillic yo") << QStringLiteral("Ёлка") << QStringLiteral("елка");
        QTest::newRow("outside the table kept") << QStringLiteral("ǎ") << QStringLiteral("ǎ");
        QTest::newRow("astral code point kept") << QStringLiteral("a\U0001F600") << QStringLiteral("a\U0001F600");
    }
    void falten()
    {
        QFETCH(QString, text);
        QFETCH(QString, gefaltet);
        QCOMPARE(datenPruefungFalten(text), gefaltet);
    }

    void passt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suche");
        QTest::addColumn<bool>("passt");
        QTest::newRow("start of the text") << "Österreich"
                                           << "ost" << true;
        QTest::newRow("ss finds sharp s") << "Großbritannien"
                                          << "gross" << true;
        QTest::newRow("sigma finds final sigma") << QStringLiteral("Κύπρος") << QStringLiteral("κυπροσ") << true;
        QTest::newRow("after a blank") << "Republik Élfenbein"
                                       << "elf" << true;
        QTest::newRow("after a hyphen") << "Bosnien-Ĥerz-Ärmel"
                                        << "arm" << true;
        QTest::newRow("after a slash") << "Sudan/Ébene"
                                       << "eb" << true;
        QTest::newRow("after a bracket") << "Kongo (Élan)"
                                         << "el" << true;
        QTest::newRow("after a comma") << "Korea,Ülm"
                                       << "ul" << true;
        QTest::newRow("after a full stop") << "St.Ébene"
                                           << "eb" << true;
        QTest::newRow("not mid-word") << "Bangladesch"
                                      << "desch" << false;
        QTest::newRow("case folded") << "DEUTSCHLAND"
                                     << "deu" << true;
        QTest::newRow("empty query") << "x"
                                     << "" << true;
    }
    void passt()
    {
        QFETCH(QString, text);
        QFETCH(QString, suche);
        QFETCH(bool, passt);
        QCOMPARE(datenPruefungTextPasst(text, datenPruefungFalten(suche)), passt);
    }

    void rtlSchrift()
    {
        QVERIFY(hatRtlSchrift(QStringLiteral("max@beispiel.de \u0645")));
        QVERIFY(hatRtlSchrift(QStringLiteral("\u05D0")));
        QVERIFY(hatRtlSchrift(QStringLiteral("\uFE70")));
        QVERIFY(!hatRtlSchrift(QStringLiteral("max@beispiel.de")));
        QVERIFY(!hatRtlSchrift(QStringLiteral("Ελλάδα")));
    }
};

QTEST_GUILESS_MAIN(TestDatenPruefungFalten)
#include "test_datenpruefungfalten.moc"
