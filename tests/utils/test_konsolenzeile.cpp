#include "utils/KonsolenZeile.h"

#include <QTest>

using namespace norvana;

class TestKonsolenZeile : public QObject
{
    Q_OBJECT

private slots:
    void zeile_data()
    {
        QTest::addColumn<bool>("entwicklung");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("development build") << true << QStringLiteral("[NTFY] Notification: Termin - Dr. Lindner, 9 Uhr");
        QTest::newRow("release build") << false << QStringLiteral("[NTFY] Notification: (27 characters)");
    }
    void zeile()
    {
        QFETCH(bool, entwicklung);
        QFETCH(QString, erwartet);
        QCOMPARE(konsolenZeile(QStringLiteral("[NTFY] Notification: "), QStringLiteral("Termin - Dr. Lindner, 9 Uhr"),
                               entwicklung),
                 erwartet);
    }
    void standardIstDerBau()
    {
        const QString z = konsolenZeile(QStringLiteral("x: "), QStringLiteral("geheim"));
        QCOMPARE(z.contains(QStringLiteral("geheim")), build::entwicklungsVertrauen);
    }
};

QTEST_GUILESS_MAIN(TestKonsolenZeile)
#include "test_konsolenzeile.moc"
