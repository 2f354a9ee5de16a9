#include "utils/Schatten.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace norvana;

namespace {

using Liste = QList<Schatten>;

// The shadows of box drawn into a transparent picture, by malen or as shapes.
QImage gemalt(bool alsBild, const QSize& groesse, double skala, const QRectF& box, double radius, const Liste& s,
              const QTransform& dreh = {})
{
    QImage bild(groesse * skala, QImage::Format_ARGB32_Premultiplied);
    bild.setDevicePixelRatio(skala);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setTransform(dreh);
    if (alsBild)
        Schatten::malen(p, box, radius, s);
    else
        Schatten::schichtenMalen(p, box, radius, s);
    return bild;
}

int groessterUnterschied(const QImage& a, const QImage& b)
{
    int d = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            d = std::max({d, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return d;
}

} // namespace

class TestSchatten : public QObject
{
    Q_OBJECT
private slots:
    // The picture's nine parts give the pixels the shapes give: the card's, the raised card's (two
    // shadows), an offset one with a spread that shrinks it, an odd blur (layers between pixels),
    // at one and two device pixels per point, a box as tall as a long list.
    void wieDieFormen_data()
    {
        QTest::addColumn<Liste>("schatten");
        QTest::addColumn<double>("radius");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<double>("skala");
        const Liste karte{{QColor(16, 24, 40, 13), QPointF(0, 2), 8, 0}};
        const Liste angehoben{{QColor(16, 24, 40, 13), QPointF(0, 1), 2, 0},
                              {QColor(16, 24, 40, 15), QPointF(0, 6), 18, 0}};
        const Liste eingezogen{{QColor(0, 0, 0, 56), QPointF(0, 6), 18, -4}};
        const Liste ungerade{{QColor(0, 0, 0, 60), QPointF(1, 2), 3, 1}};
        QTest::newRow("card") << karte << 16.0 << QRectF(20, 20, 300, 200) << 1.0;
        QTest::newRow("card, two pixels a point") << karte << 16.0 << QRectF(20, 20, 300, 200) << 2.0;
        QTest::newRow("raised") << angehoben << 16.0 << QRectF(30, 30, 260, 180) << 1.0;
        QTest::newRow("spread inwards") << eingezogen << 24.0 << QRectF(30, 30, 250, 160) << 1.0;
        QTest::newRow("odd blur") << ungerade << 4.0 << QRectF(12, 12, 90, 60) << 1.0;
        QTest::newRow("tall list") << karte << 16.0 << QRectF(20, 20, 120, 1600) << 1.0;
    }

    void wieDieFormen()
    {
        QFETCH(Liste, schatten);
        QFETCH(double, radius);
        QFETCH(QRectF, box);
        QFETCH(double, skala);
        const QSize groesse(int(box.right()) + 60, int(box.bottom()) + 60);
        const QImage bild = gemalt(true, groesse, skala, box, radius, schatten);
        const QImage formen = gemalt(false, groesse, skala, box, radius, schatten);
        QCOMPARE(groessterUnterschied(bild, formen), 0);
        // Not nothing: the shadow is there.
        QVERIFY(formen.pixelColor(formen.width() / 2, int((box.bottom() + 2) * skala)).alpha() > 0);
    }

    // Where the picture does not fit (a box smaller than its corners, half a pixel off, turned),
    // the shapes are drawn: the same pixels as drawing them.
    void sonstDieFormen_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QTransform>("dreh");
        QTest::newRow("small box") << QRectF(20, 20, 30, 30) << QTransform();
        QTest::newRow("half a pixel") << QRectF(20.5, 20, 300, 200) << QTransform();
        QTest::newRow("turned") << QRectF(40, 20, 200, 120) << QTransform().rotate(10);
    }

    void sonstDieFormen()
    {
        QFETCH(QRectF, box);
        QFETCH(QTransform, dreh);
        const Liste karte{{QColor(16, 24, 40, 13), QPointF(0, 2), 8, 0}};
        const QImage bild = gemalt(true, QSize(360, 280), 1, box, 16, karte, dreh);
        const QImage formen = gemalt(false, QSize(360, 280), 1, box, 16, karte, dreh);
        QCOMPARE(bild, formen);
    }

    // On an opaque page the layers are blended once instead of one after another: at most a
    // unit of rounding apart.
    void aufDerSeite()
    {
        const Liste karte{{QColor(16, 24, 40, 13), QPointF(0, 2), 8, 0}};
        QImage a(400, 300, QImage::Format_RGB32), b(400, 300, QImage::Format_RGB32);
        a.fill(QColor(243, 245, 248));
        b.fill(QColor(243, 245, 248));
        {
            QPainter p(&a);
            Schatten::malen(p, QRectF(40, 40, 300, 200), 16, karte);
            QPainter q(&b);
            Schatten::schichtenMalen(q, QRectF(40, 40, 300, 200), 16, karte);
        }
        QVERIFY(groessterUnterschied(a, b) <= 1);
        QVERIFY(a != QImage(400, 300, QImage::Format_RGB32));
    }

    // A box filled opaquely afterwards (a card): its middle is not drawn, and the card looks the same.
    void bedeckt()
    {
        const Liste karte{{QColor(16, 24, 40, 13), QPointF(0, 2), 8, 0}};
        const QRectF box(40, 40, 300, 200);
        auto seite = [&](bool bedeckt) {
            QImage bild(400, 300, QImage::Format_RGB32);
            bild.fill(QColor(243, 245, 248));
            QPainter p(&bild);
            p.setRenderHint(QPainter::Antialiasing);
            Schatten::malen(p, box, 16, karte, bedeckt);
            p.setPen(QPen(QColor(16, 24, 40, 20), 1));
            p.setBrush(Qt::white);
            p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
            return bild;
        };
        QCOMPARE(seite(true), seite(false));
    }
};

QTEST_MAIN(TestSchatten)
#include "test_schatten.moc"
