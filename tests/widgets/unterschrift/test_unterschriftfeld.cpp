#include "Bildschirmfoto.h"

#include "widgets/unterschrift/UnterschriftFeld.h"

#include <QSignalSpy>
#include <QFloat16>
#include <QTest>

using namespace norvana;

class TestUnterschriftFeld : public QObject
{
    Q_OBJECT

private slots:
    void zeichnenMitDerMaus()
    {
        UnterschriftFeld feld;
        feld.resize(400, 180);
        feld.show();
        QVERIFY(QTest::qWaitForWindowExposed(&feld));
        QSignalSpy geaendert(&feld, &UnterschriftFeld::geaendert);
        QVERIFY(feld.leer());
        QTest::mousePress(&feld, Qt::LeftButton, {}, QPoint(10, 20));
        for (int x = 11; x <= 110; ++x)
            QTest::mouseMove(&feld, QPoint(x, 20));
        QTest::mouseRelease(&feld, Qt::LeftButton, {}, QPoint(110, 20));
        QVERIFY(!feld.leer());
        QCOMPARE(geaendert.size(), feld.zeichnung().punkte().size());
        QVERIFY(feld.svg()->startsWith(QStringLiteral("<svg viewBox=\"0 0 106 6\" ")));
        QVERIFY(feld.svg()->contains(QStringLiteral("points=\"3.00,3.00 6.00,3.00 ")));
        QTest::mouseClick(&feld, Qt::LeftButton, {}, QPoint(200, 120));
        QVERIFY(feld.svg()->contains(QStringLiteral("<circle ")));
        QVERIFY(test::bildSpeichern(&feld, QStringLiteral("unterschrift-feld.png")));
        // A move without a pressed pointer draws nothing.
        const qsizetype punkte = feld.zeichnung().punkte().size();
        QTest::mouseMove(&feld, QPoint(300, 100));
        QCOMPARE(feld.zeichnung().punkte().size(), punkte);
        feld.leeren();
        QVERIFY(feld.leer());
        QVERIFY(!feld.svg());
    }
};

QTEST_MAIN(TestUnterschriftFeld)
#include "test_unterschriftfeld.moc"
