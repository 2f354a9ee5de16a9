#include "utils/KurzDatum.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

class TestKurzDatum : public QObject
{
    Q_OBJECT

private slots:
    void formen_data()
    {
        QTest::addColumn<QString>("sprache");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("text");
        QTest::newRow("German") << "de" << QDate(2027, 2, 8) << "08.02.2027";
        QTest::newRow("English") << "en" << QDate(2027, 2, 8) << "02/08/2027";
        QTest::newRow("Dutch") << "nl" << QDate(2027, 2, 8) << "08-02-2027";
        QTest::newRow("Arabic, ASCII digits") << "ar" << QDate(2027, 2, 8) << "";
    }
    void formen()
    {
        QFETCH(QString, sprache);
        QFETCH(QDate, tag);
        QFETCH(QString, text);
        const QString ergebnis = kurzDatum(tag, sprache);
        if (!text.isEmpty())
            QCOMPARE(ergebnis, text);
        // Whatever the language: the four-digit year and ASCII digits only.
        QVERIFY2(ergebnis.contains(QStringLiteral("2027")), qPrintable(ergebnis));
        for (const QChar c : ergebnis)
            QVERIFY2(!c.isDigit() || c.unicode() < 128, qPrintable(ergebnis));
    }

    void ungueltig() { QCOMPARE(kurzDatum(QDate(), QStringLiteral("de")), QString()); }
};

QTEST_MAIN(TestKurzDatum)
#include "test_kurzdatum.moc"
