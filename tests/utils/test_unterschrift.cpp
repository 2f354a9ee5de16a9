#include "utils/signatur/Unterschrift.h"

#include <QFloat16>
#include <QTest>

using namespace norvana;

namespace {

const QSizeF unterschriftFlaeche(400, 180);

// A stroke drawn in moves of one pixel, pressed at the first point, released at the last.
void unterschriftStrich(UnterschriftZeichnung& z, QPointF von, QPointF bis, int schritte)
{
    z.druecken(1, von, unterschriftFlaeche);
    for (int i = 1; i <= schritte; ++i)
        z.bewegen(1, von + (bis - von) * (double(i) / schritte), unterschriftFlaeche);
    z.loslassen(1, bis, unterschriftFlaeche);
}

QString unterschriftKopf(int w, int h)
{
    return QStringLiteral("<svg viewBox=\"0 0 %1 %2\" xmlns=\"http://www.w3.org/2000/svg\">").arg(w).arg(h);
}

QString unterschriftLinie(const QString& punkte)
{
    return QStringLiteral("<polyline fill=\"none\" stroke=\"#000000\" stroke-opacity=\"1.0\" points=\"") + punkte
           + QStringLiteral("\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\" stroke-width=\"3.0\" />\n");
}

} // namespace

class TestUnterschrift : public QObject
{
    Q_OBJECT

private slots:
    void leerGibtKeineUnterschrift()
    {
        UnterschriftZeichnung z;
        QVERIFY(z.leer());
        QVERIFY(!z.svg());
        // Outside the surface nothing counts.
        z.druecken(1, QPointF(0, 20), unterschriftFlaeche);
        z.bewegen(1, QPointF(-5, 20), unterschriftFlaeche);
        z.loslassen(1, QPointF(400, 20), unterschriftFlaeche);
        QVERIFY(z.leer());
        QVERIFY(!z.svg());
    }

    void einKlickIstEinKreis()
    {
        UnterschriftZeichnung z;
        z.druecken(1, QPointF(50, 60), unterschriftFlaeche);
        z.loslassen(1, QPointF(50, 60), unterschriftFlaeche);
        QCOMPARE(z.punkte().size(), 2);
        QCOMPARE(*z.svg(),
                 unterschriftKopf(6, 6)
                     + QStringLiteral("<circle cx=\"3.00\" cy=\"3.00\" r=\"1.50\" fill=\"#000000\" />\n</svg>\n"));
    }

    void waagerechteLinie()
    {
        UnterschriftZeichnung z;
        unterschriftStrich(z, QPointF(10, 20), QPointF(110, 20), 100);
        QStringList punkte;
        for (int x = 0; x <= 99; x += 3)
            punkte << QStringLiteral("%1,3.00").arg(QString::number(3.0 + x, 'f', 2));
        QCOMPARE(*z.svg(), unterschriftKopf(106, 6) + unterschriftLinie(punkte.join(QLatin1Char(' ')))
                               + QStringLiteral("</svg>\n"));
    }

    void verlassenUndWiederkommen()
    {
        UnterschriftZeichnung z;
        z.druecken(1, QPointF(10, 10), unterschriftFlaeche);
        z.bewegen(1, QPointF(20, 10), unterschriftFlaeche);
        z.bewegen(1, QPointF(20, -4), unterschriftFlaeche);
        z.bewegen(1, QPointF(30, 10), unterschriftFlaeche);
        z.bewegen(1, QPointF(40, 10), unterschriftFlaeche);
        z.loslassen(1, QPointF(40, 10), unterschriftFlaeche);
        QCOMPARE(*z.svg(), unterschriftKopf(36, 6) + unterschriftLinie(QStringLiteral("3.00,3.00 13.00,3.00"))
                               + unterschriftLinie(QStringLiteral("23.00,3.00 33.00,3.00"))
                               + QStringLiteral("</svg>\n"));
    }

    void naherStrichanfangGehoertZumStrichDavor()
    {
        UnterschriftZeichnung z;
        z.druecken(1, QPointF(10, 10), unterschriftFlaeche);
        z.bewegen(1, QPointF(20, 10), unterschriftFlaeche);
        z.loslassen(1, QPointF(20, 10), unterschriftFlaeche);
        // Less than 3 pixels from the last kept point: dropped, the rest joins the first stroke.
        z.druecken(1, QPointF(21, 11), unterschriftFlaeche);
        z.bewegen(1, QPointF(30, 20), unterschriftFlaeche);
        z.loslassen(1, QPointF(30, 20), unterschriftFlaeche);
        QCOMPARE(*z.svg(), unterschriftKopf(26, 16)
                               + unterschriftLinie(QStringLiteral("3.00,3.00 13.00,3.00 23.00,13.00"))
                               + QStringLiteral("</svg>\n"));
    }

    void zweiDezimalen()
    {
        const QList<UnterschriftPunkt> punkte{{QPointF(10.25, 10), true}, {QPointF(20.125, 14.5), false}};
        QCOMPARE(*UnterschriftZeichnung::svg(punkte), unterschriftKopf(15, 10)
                                                          + unterschriftLinie(QStringLiteral("3.00,3.00 12.88,7.50"))
                                                          + QStringLiteral("</svg>\n"));
    }

    void einZeigerZurZeit()
    {
        UnterschriftZeichnung z;
        z.druecken(1, QPointF(10, 10), unterschriftFlaeche);
        z.druecken(2, QPointF(100, 100), unterschriftFlaeche);
        z.bewegen(2, QPointF(110, 100), unterschriftFlaeche);
        z.bewegen(1, QPointF(20, 10), unterschriftFlaeche);
        QCOMPARE(z.punkte().size(), 2);
        QCOMPARE(z.punkte().last(), (UnterschriftPunkt{QPointF(20, 10), false}));
    }

    void leerenUndNeu()
    {
        UnterschriftZeichnung z;
        unterschriftStrich(z, QPointF(10, 20), QPointF(110, 20), 100);
        z.leeren();
        QVERIFY(z.leer() && !z.svg());
        z.druecken(1, QPointF(50, 60), unterschriftFlaeche);
        z.loslassen(1, QPointF(50, 60), unterschriftFlaeche);
        QVERIFY(z.svg()->startsWith(unterschriftKopf(6, 6) + QStringLiteral("<circle")));
    }
};

QTEST_MAIN(TestUnterschrift)
#include "test_unterschrift.moc"
