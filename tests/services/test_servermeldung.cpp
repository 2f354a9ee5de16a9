#include "LogMitschrift.h"
#include "services/Dienste.h"
#include "services/ServerMeldung.h"

#include <QTest>

using namespace norvana;

class TestServerMeldung : public QObject
{
    Q_OBJECT
private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void kuerzen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gezeigt");
        const QString genau(300, QLatin1Char('a'));
        QTest::newRow("short") << "Unbekannte Nummer"
                               << "Unbekannte Nummer";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("exactly 300") << genau << genau;
        QTest::newRow("301") << genau + QLatin1Char('b') << QString(298, QLatin1Char('a')) + QStringLiteral(" …");
        QTest::newRow("2 MB") << QString(2 * 1024 * 1024, QLatin1Char('z'))
                              << QString(298, QLatin1Char('z')) + QStringLiteral(" …");
        // An emoji across the cut is not split in half.
        const QString emoji =
            QString(297, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80") + QString(10, QLatin1Char('b'));
        QTest::newRow("surrogate at the cut") << emoji << QString(297, QLatin1Char('a')) + QStringLiteral(" …");
    }

    void kuerzen()
    {
        QFETCH(QString, text);
        QFETCH(QString, gezeigt);
        QCOMPARE(serverMeldungKuerzen(text), gezeigt);
        QVERIFY(serverMeldungKuerzen(text).size() <= serverMeldungMaxZeichen);
    }

    // The whole text goes to the log, scrubbed of personal data.
    void volltextImLog()
    {
        test::LogMitschrift log;
        const QString text = QStringLiteral("Konto anna@example.org gesperrt. ") + QString(1000, QLatin1Char('x'));
        const QString gezeigt = serverMeldungZeigen(text, QStringLiteral("LOGIN"));
        QCOMPARE(gezeigt.size(), serverMeldungMaxZeichen);
        const QString alles = log.zeilen().join(QLatin1Char('\n'));
        QVERIFY2(alles.contains(QString(1000, QLatin1Char('x'))), qPrintable(alles.left(200)));
        QVERIFY(!alles.contains(QStringLiteral("anna@example.org")));
    }
};

QTEST_GUILESS_MAIN(TestServerMeldung)
#include "test_servermeldung.moc"
