#include "utils/fotoeditor/FotoElemente.h"
#include "utils/fotoeditor/FotoRendern.h"
#include "utils/fotoeditor/FotoVerlauf.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTest>

using namespace norvana;

namespace {

using Art = FotoElement::Art;
using M = FotoZeichenModus;

// A grey photo 200 x 100: one unit of the items' coordinates is 200 pixels.
QImage grau(int breite = 200, int hoehe = 100)
{
    QImage bild(breite, hoehe, QImage::Format_ARGB32_Premultiplied);
    bild.fill(QColor(128, 128, 128));
    return bild;
}

QImage erfasst(const QImage& basis, const FotoBearbeitung& b)
{
    const QByteArray bytes = fotoAlsJpeg(basis, b);
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    return QImageReader(&puffer).read();
}

// The colour at a point given in the items' coordinates.
QColor an(const QImage& bild, QPointF p)
{
    return bild.pixelColor(QPoint(int(p.x() * bild.width()), int(p.y() * bild.width())));
}

bool naheFotoelemente(QColor a, QColor b, int grenze = 45)
{
    return std::abs(a.red() - b.red()) < grenze && std::abs(a.green() - b.green()) < grenze
           && std::abs(a.blue() - b.blue()) < grenze;
}

const QColor kGrau(128, 128, 128);

FotoStift stift(QColor farbe = Qt::red, double breite = 0.03, bool fuellung = false)
{
    FotoStift s;
    s.farbe = farbe;
    s.linienstaerke = breite;
    s.fuellung = fuellung;
    return s;
}

FotoElement gezeichnet(M modus, QList<QPointF> punkte, FotoStift s = stift())
{
    const std::optional<FotoElement> e = zeichnung(modus, punkte, s);
    return e.value_or(FotoElement{});
}

// A horizontal freehand stroke across the photo at height y.
QList<QPointF> quer(double y = 0.25)
{
    QList<QPointF> l;
    for (int i = 0; i <= 8; ++i)
        l << QPointF(0.1 + 0.1 * i, y);
    return l;
}

QList<Art> arten(const QList<FotoElement>& l)
{
    QList<Art> a;
    for (const FotoElement& e : l)
        a << e.art;
    return a;
}

// How many pixels of that colour lie in a band of rows, and their mean x.
std::pair<int, double> inZeilen(const QImage& bild, int von, int bis, QColor farbe)
{
    int n = 0;
    double summe = 0;
    for (int y = von; y < bis; ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (naheFotoelemente(bild.pixelColor(x, y), farbe, 60)) {
                ++n;
                summe += x;
            }
    return {n, n ? summe / n : -1};
}

} // namespace

class TestFotoElemente : public QObject
{
    Q_OBJECT
private slots:
    void zeichnen_data()
    {
        QTest::addColumn<M>("modus");
        QTest::addColumn<bool>("fuellung");
        QTest::addColumn<Art>("art");
        // Points of the drag, a point the result covers and one it leaves alone.
        QTest::addColumn<QList<QPointF>>("punkte");
        QTest::addColumn<QPointF>("bedeckt");
        QTest::addColumn<QPointF>("frei");
        QTest::newRow("Freihand") << M::freihand << false << Art::strich << quer() << QPointF(0.45, 0.25)
                                  << QPointF(0.45, 0.4);
        QTest::newRow("Pfeil") << M::pfeil << false << Art::pfeil << QList<QPointF>{{0.1, 0.25}, {0.9, 0.25}}
                               << QPointF(0.3, 0.25) << QPointF(0.3, 0.4);
        QTest::newRow("Linie") << M::linie << false << Art::linie << QList<QPointF>{{0.1, 0.1}, {0.9, 0.4}}
                               << QPointF(0.5, 0.25) << QPointF(0.5, 0.1);
        QTest::newRow("Rechteck") << M::rechteck << false << Art::rechteck << QList<QPointF>{{0.2, 0.1}, {0.8, 0.4}}
                                  << QPointF(0.5, 0.1) << QPointF(0.5, 0.25);
        QTest::newRow("Rechteck gefuellt")
            << M::rechteck << true << Art::rechteck << QList<QPointF>{{0.2, 0.1}, {0.8, 0.4}} << QPointF(0.5, 0.25)
            << QPointF(0.1, 0.25);
        QTest::newRow("Kreis") << M::kreis << false << Art::kreis << QList<QPointF>{{0.3, 0.05}, {0.7, 0.45}}
                               << QPointF(0.5, 0.05 + 0.006) << QPointF(0.5, 0.25);
        QTest::newRow("Kreis gefuellt") << M::kreis << true << Art::kreis << QList<QPointF>{{0.3, 0.05}, {0.7, 0.45}}
                                        << QPointF(0.5, 0.25) << QPointF(0.31, 0.06);
    }
    void zeichnen()
    {
        QFETCH(M, modus);
        QFETCH(bool, fuellung);
        QFETCH(Art, art);
        QFETCH(QList<QPointF>, punkte);
        QFETCH(QPointF, bedeckt);
        QFETCH(QPointF, frei);
        const std::optional<FotoElement> e = zeichnung(modus, punkte, stift(Qt::red, 0.03, fuellung));
        QVERIFY(e);
        QCOMPARE(e->art, art);
        QCOMPARE(e->farbe, QColor(Qt::red));
        QCOMPARE(e->linienstaerke, 0.03);
        // One step of the history; the capture shows it, undo takes it away, redo brings it back.
        FotoVerlauf v;
        v.hinzufuegen(mitElement(v.aktuell(), *e));
        QCOMPARE(v.zeiger(), 1);
        const QImage mit = erfasst(grau(), v.aktuell());
        QVERIFY2(naheFotoelemente(an(mit, bedeckt), Qt::red), qPrintable(an(mit, bedeckt).name()));
        QVERIFY2(naheFotoelemente(an(mit, frei), kGrau), qPrintable(an(mit, frei).name()));
        v.rueckgaengig();
        QVERIFY(v.aktuell().elemente.isEmpty());
        QVERIFY(naheFotoelemente(an(erfasst(grau(), v.aktuell()), bedeckt), kGrau));
        v.wiederholen();
        QCOMPARE(v.aktuell().elemente, QList<FotoElement>{*e});
        QVERIFY(naheFotoelemente(an(erfasst(grau(), v.aktuell()), bedeckt), Qt::red));
    }

    void zeichnenOhneErgebnis_data()
    {
        QTest::addColumn<M>("modus");
        QTest::addColumn<QList<QPointF>>("punkte");
        const QList<QPointF> zug{{0.1, 0.1}, {0.5, 0.3}};
        QTest::newRow("Zoomen") << M::zoomen << zug;
        QTest::newRow("Radierer") << M::radierer << zug;
        QTest::newRow("Linie ohne Laenge") << M::linie << QList<QPointF>{{0.3, 0.3}, {0.3, 0.3}};
        QTest::newRow("Rechteck ohne Flaeche") << M::rechteck << QList<QPointF>{{0.3, 0.3}, {0.3, 0.3}};
        QTest::newRow("Verpixeln ohne Hoehe") << M::verpixeln << QList<QPointF>{{0.1, 0.3}, {0.6, 0.3}};
        QTest::newRow("nichts") << M::freihand << QList<QPointF>{};
    }
    void zeichnenOhneErgebnis()
    {
        QFETCH(M, modus);
        QFETCH(QList<QPointF>, punkte);
        QVERIFY(!zeichnung(modus, punkte, stift()));
    }

    void tupfenUndDeckkraft()
    {
        // A tap in freehand mode leaves a dot.
        const FotoElement tupfen = gezeichnet(M::freihand, {{0.5, 0.25}}, stift(Qt::blue, 0.05));
        QCOMPARE(tupfen.punkte.size(), 1);
        const QImage bild = erfasst(grau(), mitElement({}, tupfen));
        QVERIFY(naheFotoelemente(an(bild, {0.5, 0.25}), Qt::blue));
        QVERIFY(naheFotoelemente(an(bild, {0.6, 0.25}), kGrau));
        // Half opacity mixes with the photo.
        FotoStift halb = stift(Qt::black, 0.05);
        halb.deckkraft = 0.5;
        const QImage halbBild = erfasst(grau(), mitElement({}, gezeichnet(M::freihand, quer(), halb)));
        QVERIFY2(naheFotoelemente(an(halbBild, {0.5, 0.25}), QColor(64, 64, 64), 20),
                 qPrintable(an(halbBild, {0.5, 0.25}).name()));
    }

    void verpixelnUndWeichzeichnen_data()
    {
        QTest::addColumn<M>("modus");
        QTest::newRow("Verpixeln") << M::verpixeln;
        QTest::newRow("Weichzeichnen") << M::weichzeichnen;
    }
    void verpixelnUndWeichzeichnen()
    {
        QFETCH(M, modus);
        // Black and white columns, one pixel each: made grey inside the area only.
        QImage streifen(200, 100, QImage::Format_ARGB32_Premultiplied);
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 100; ++y)
                streifen.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
        const FotoElement e = gezeichnet(modus, {{0.1, 0.1}, {0.5, 0.4}});
        QCOMPARE(e.art, modus == M::verpixeln ? Art::verpixeln : Art::weichzeichnen);
        FotoVerlauf v;
        v.hinzufuegen(mitElement(v.aktuell(), e));
        const QImage bild = fotoRendern(streifen, v.aktuell());
        for (int x = 40; x < 90; ++x)
            QVERIFY2(naheFotoelemente(bild.pixelColor(x, 50), QColor(128, 128, 128), 50),
                     qPrintable(QStringLiteral("%1: %2").arg(x).arg(bild.pixelColor(x, 50).name())));
        QCOMPARE(bild.pixelColor(150, 50), QColor(Qt::black));
        QCOMPARE(bild.pixelColor(151, 50), QColor(Qt::white));
        QCOMPARE(bild.pixelColor(60, 90), QColor(Qt::black));
        v.rueckgaengig();
        QCOMPARE(fotoRendern(streifen, v.aktuell()).pixelColor(60, 50), QColor(Qt::black));
        if (modus != M::verpixeln)
            return;
        // On a gradient pixelating gives blocks: far fewer distinct shades along a row.
        QImage verlauf(200, 100, QImage::Format_ARGB32_Premultiplied);
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 100; ++y)
                verlauf.setPixelColor(x, y, QColor(x, x, x));
        const QImage bloecke = fotoRendern(verlauf, mitElement({}, e));
        QSet<int> stufen;
        for (int x = 21; x < 99; ++x)
            stufen << bloecke.pixelColor(x, 50).red();
        QVERIFY2(stufen.size() <= 22, qPrintable(QString::number(stufen.size())));
        QVERIFY(stufen.size() >= 10);
    }

    void radiererSchneidetNurBeruehrteTeile_data()
    {
        QTest::addColumn<FotoElement>("element");
        QTest::addColumn<QList<Art>>("teile");
        // Points on the photo that stay covered and one under the eraser.
        QTest::addColumn<QList<QPointF>>("bleibt");
        QTest::addColumn<QPointF>("weg");
        QTest::newRow("Freihand") << gezeichnet(M::freihand, quer()) << QList<Art>{Art::strich, Art::strich}
                                  << QList<QPointF>{{0.15, 0.25}, {0.4, 0.25}, {0.6, 0.25}, {0.85, 0.25}}
                                  << QPointF(0.5, 0.25);
        QTest::newRow("Linie") << gezeichnet(M::linie, {{0.1, 0.25}, {0.9, 0.25}}) << QList<Art>{Art::linie, Art::linie}
                               << QList<QPointF>{{0.2, 0.25}, {0.8, 0.25}} << QPointF(0.5, 0.25);
        // The head stays with the piece that reaches the tip.
        QTest::newRow("Pfeil") << gezeichnet(M::pfeil, {{0.1, 0.25}, {0.9, 0.25}}) << QList<Art>{Art::linie, Art::pfeil}
                               << QList<QPointF>{{0.2, 0.25}, {0.8, 0.25}} << QPointF(0.5, 0.25);
        // An outline cut once is one piece that runs round the rest.
        QTest::newRow("Rechteck") << gezeichnet(M::rechteck, {{0.2, 0.1}, {0.8, 0.4}}) << QList<Art>{Art::strich}
                                  << QList<QPointF>{{0.3, 0.1}, {0.7, 0.1}, {0.2, 0.25}, {0.8, 0.25}}
                                  << QPointF(0.5, 0.4);
        QTest::newRow("Kreis") << gezeichnet(M::kreis, {{0.3, 0.05}, {0.7, 0.45}}) << QList<Art>{Art::strich}
                               << QList<QPointF>{{0.3 + 0.006, 0.25}, {0.7 - 0.006, 0.25}, {0.5, 0.05 + 0.006}}
                               << QPointF(0.5, 0.45 - 0.006);
        // A filled shape gets a gap and stays one item.
        QTest::newRow("Rechteck gefuellt")
            << gezeichnet(M::rechteck, {{0.2, 0.1}, {0.8, 0.4}}, stift(Qt::red, 0.01, true))
            << QList<Art>{Art::rechteck} << QList<QPointF>{{0.3, 0.25}, {0.7, 0.25}, {0.5, 0.15}} << QPointF(0.5, 0.35);
    }
    void radiererSchneidetNurBeruehrteTeile()
    {
        QFETCH(FotoElement, element);
        QFETCH(QList<Art>, teile);
        QFETCH(QList<QPointF>, bleibt);
        QFETCH(QPointF, weg);
        // A second stroke far from the eraser stays exactly as it was.
        const FotoElement fern = gezeichnet(M::freihand, {{0.05, 0.47}, {0.2, 0.47}}, stift(Qt::blue, 0.01));
        FotoVerlauf v;
        v.hinzufuegen(mitElement(mitElement(v.aktuell(), element), fern));
        // A short eraser track through the point that goes.
        const QList<QPointF> spur{weg - QPointF(0, 0.04), weg + QPointF(0, 0.04)};
        v.hinzufuegen(mitRadiertenElementen(v.aktuell(), spur, 0.06));
        QCOMPARE(v.zeiger(), 2);
        const QList<FotoElement>& neu = v.aktuell().elemente;
        QCOMPARE(arten(neu.mid(0, neu.size() - 1)), teile);
        QCOMPARE(neu.last(), fern);
        const QImage bild = erfasst(grau(), v.aktuell());
        for (QPointF p : bleibt)
            QVERIFY2(naheFotoelemente(an(bild, p), Qt::red),
                     qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y()).arg(an(bild, p).name())));
        QVERIFY2(naheFotoelemente(an(bild, weg), kGrau), qPrintable(an(bild, weg).name()));
        // Undo gives the whole item back.
        v.rueckgaengig();
        QCOMPARE(v.aktuell().elemente.first(), element);
        QVERIFY(naheFotoelemente(an(erfasst(grau(), v.aktuell()), weg), Qt::red));
        v.wiederholen();
        QVERIFY(naheFotoelemente(an(erfasst(grau(), v.aktuell()), weg), kGrau));
    }

    void radiererLaesstUnberuehrtesUndTexte()
    {
        FotoBearbeitung b;
        b = mitElement(b, gezeichnet(M::rechteck, {{0.2, 0.1}, {0.8, 0.4}}));
        b = mitElement(b, neuerText(QStringLiteral("Hallo"), {}, QSizeF(200, 100)));
        // Through the middle of the outline and across the text: nothing changes, so no step.
        FotoVerlauf v;
        v.hinzufuegen(b);
        v.hinzufuegen(mitRadiertenElementen(v.aktuell(), {{0.45, 0.25}, {0.55, 0.25}}, 0.04));
        QCOMPARE(v.zeiger(), 1);
        // A stroke wholly under the eraser goes.
        const FotoElement kurz = gezeichnet(M::freihand, {{0.5, 0.45}, {0.52, 0.45}}, stift(Qt::red, 0.01));
        const QList<FotoElement> rest = radieren({kurz}, {{0.49, 0.45}, {0.53, 0.45}}, 0.05);
        QVERIFY(rest.isEmpty());
        // A filled area the eraser covers fully goes too.
        const FotoElement klein = gezeichnet(M::rechteck, {{0.5, 0.2}, {0.52, 0.22}}, stift(Qt::red, 0.005, true));
        QVERIFY(radieren({klein}, {{0.51, 0.21}}, 0.1).isEmpty());
    }

    void radiererAufGedrehtemStrich()
    {
        // A horizontal line turned a quarter about its middle stands upright.
        FotoElement e = gezeichnet(M::linie, {{0.3, 0.25}, {0.7, 0.25}}, stift(Qt::red, 0.08));
        QCOMPARE(e.mitte, QPointF(0.5, 0.25));
        FotoBearbeitung b = mitGedrehtemElement(mitElement({}, e), 0, 90, 0.5);
        QImage bild = erfasst(grau(), b);
        QVERIFY(naheFotoelemente(an(bild, {0.5, 0.16}), Qt::red));
        QVERIFY(naheFotoelemente(an(bild, {0.4, 0.25}), kGrau));
        // Erased across its middle: two pieces that keep their turn.
        b = mitRadiertenElementen(b, {{0.4, 0.25}, {0.6, 0.25}}, 0.06);
        QCOMPARE(b.elemente.size(), 2);
        for (const FotoElement& t : b.elemente) {
            QCOMPARE(t.drehung, 90.0);
            QCOMPARE(t.mitte, QPointF(0.5, 0.25));
        }
        bild = erfasst(grau(), b);
        QVERIFY(naheFotoelemente(an(bild, {0.5, 0.16}), Qt::red));
        QVERIFY(naheFotoelemente(an(bild, {0.5, 0.34}), Qt::red));
        QVERIFY(naheFotoelemente(an(bild, {0.5, 0.25}), kGrau));
    }

    void textNeuInDerMitte()
    {
        FotoTextStil stil;
        stil.farbe = Qt::yellow;
        const FotoElement e = neuerText(QStringLiteral("Hallo"), stil, QSizeF(300, 150));
        QCOMPARE(e.art, Art::text);
        QCOMPARE(e.mitte, QPointF(0.5, 0.25));
        const QRectF r = elementUmriss(e);
        QVERIFY(std::abs(r.center().x() - 0.5) < 1e-9 && std::abs(r.center().y() - 0.25) < 1e-9);
        FotoVerlauf v;
        v.hinzufuegen(mitElement(v.aktuell(), e));
        const QImage bild = fotoRendern(grau(400, 200), v.aktuell());
        // Yellow letters around the middle, nothing in the corners.
        const auto [mitte, x] = inZeilen(bild, 80, 120, Qt::yellow);
        QVERIFY(mitte > 50);
        QVERIFY(std::abs(x - 200) < 20);
        QCOMPARE(inZeilen(bild, 0, 40, Qt::yellow).first, 0);
        v.rueckgaengig();
        QCOMPARE(inZeilen(fotoRendern(grau(400, 200), v.aktuell()), 80, 120, Qt::yellow).first, 0);
    }

    void textAusrichtung_data()
    {
        QTest::addColumn<int>("ausrichtung");
        QTest::addColumn<int>("seite");
        QTest::newRow("links") << int(FotoElement::links) << -1;
        QTest::newRow("mittig") << int(FotoElement::mittig) << 0;
        QTest::newRow("rechts") << int(FotoElement::rechts) << 1;
    }
    void textAusrichtung()
    {
        QFETCH(int, ausrichtung);
        QFETCH(int, seite);
        FotoTextStil stil;
        stil.farbe = Qt::black;
        stil.ausrichtung = ausrichtung;
        stil.schriftgroesse = 0.08;
        // A short first line over a long one: where the short one sits shows the alignment.
        const FotoElement e = neuerText(QStringLiteral("I\nWWWWWWWW"), stil, QSizeF(400, 200));
        const QImage bild = fotoRendern(grau(400, 200), mitElement({}, e));
        const QRectF r = elementUmriss(e);
        const int oben = int(r.top() * 400), mitte = int(r.center().y() * 400);
        const auto [n, x] = inZeilen(bild, oben, mitte, Qt::black);
        QVERIFY(n > 10);
        const double versatz = x - 200;
        if (seite == 0)
            QVERIFY2(std::abs(versatz) < 8, qPrintable(QString::number(versatz)));
        else
            QVERIFY2(versatz * seite > 40, qPrintable(QString::number(versatz)));
    }

    void textGroesseUndHintergrund_data()
    {
        QTest::addColumn<int>("hintergrund");
        QTest::addColumn<QColor>("ecke");
        QTest::newRow("ohne") << int(FotoElement::ohne) << kGrau;
        QTest::newRow("halb") << int(FotoElement::halb) << QColor(57, 57, 57);
        QTest::newRow("voll") << int(FotoElement::voll) << QColor(Qt::white);
    }
    void textGroesseUndHintergrund()
    {
        QFETCH(int, hintergrund);
        QFETCH(QColor, ecke);
        FotoTextStil stil;
        stil.hintergrund = hintergrund;
        const FotoElement e = neuerText(QStringLiteral("Text"), stil, QSizeF(400, 200));
        // Just inside the box's edge, beside the letters.
        const QRectF r = elementUmriss(e);
        const QImage bild = fotoRendern(grau(400, 200), mitElement({}, e));
        const QColor c = bild.pixelColor(QPointF(r.left() * 400 + 4, r.center().y() * 400).toPoint());
        QVERIFY2(naheFotoelemente(c, ecke, 12), qPrintable(c.name()));
        // On a full box the letters take the contrasting colour.
        if (hintergrund == FotoElement::voll)
            QVERIFY(inZeilen(bild, int(r.top() * 400), int(r.bottom() * 400), Qt::black).first > 30);
        // Twice the size: twice the height, the box's edge included.
        FotoElement gross = e;
        gross.schriftgroesse = 2 * e.schriftgroesse;
        const double verhaeltnis = elementUmriss(gross).height() / r.height();
        QVERIFY2(std::abs(verhaeltnis - 2) < 0.01, qPrintable(QString::number(verhaeltnis)));
    }

    void platzierteElementeBearbeiten()
    {
        // A wide red bar in the middle of the left half and a text on top.
        const FotoElement balken = gezeichnet(M::rechteck, {{0.15, 0.23}, {0.35, 0.27}}, stift(Qt::red, 0.005, true));
        FotoVerlauf v;
        v.hinzufuegen(mitElement(v.aktuell(), balken));
        QCOMPARE(elementAn(v.aktuell().elemente, {0.25, 0.25}), 0);
        QCOMPARE(elementAn(v.aktuell().elemente, {0.25, 0.4}), -1);
        QCOMPARE(elementAn(v.aktuell().elemente, {0.25, 0.29}, 0.03), 0);
        // Moved to the right half.
        v.hinzufuegen(mitVerschobenemElement(v.aktuell(), 0, {0.5, 0}));
        QImage bild = erfasst(grau(), v.aktuell());
        QVERIFY(naheFotoelemente(an(bild, {0.75, 0.25}), Qt::red));
        QVERIFY(naheFotoelemente(an(bild, {0.25, 0.25}), kGrau));
        QCOMPARE(elementAn(v.aktuell().elemente, {0.75, 0.25}), 0);
        // Turned a quarter: it stands upright.
        v.hinzufuegen(mitGedrehtemElement(v.aktuell(), 0, 90, 1));
        bild = erfasst(grau(), v.aktuell());
        QVERIFY(naheFotoelemente(an(bild, {0.75, 0.18}), Qt::red));
        QVERIFY(naheFotoelemente(an(bild, {0.68, 0.25}), kGrau));
        QCOMPARE(elementAn(v.aktuell().elemente, {0.75, 0.18}), 0);
        QCOMPARE(elementAn(v.aktuell().elemente, {0.68, 0.25}), -1);
        // Scaled to twice its size.
        v.hinzufuegen(mitGedrehtemElement(v.aktuell(), 0, 90, 2));
        bild = erfasst(grau(), v.aktuell());
        QVERIFY(naheFotoelemente(an(bild, {0.75, 0.07}), Qt::red));
        const QPolygonF rahmen = elementRahmen(v.aktuell().elemente[0]);
        QVERIFY(rahmen.boundingRect().height() > 0.39);
        // Edited: blue now.
        FotoElement blau = v.aktuell().elemente[0];
        blau.farbe = Qt::blue;
        v.hinzufuegen(mitErsetztemElement(v.aktuell(), 0, blau));
        QVERIFY(naheFotoelemente(an(erfasst(grau(), v.aktuell()), {0.75, 0.25}), Qt::blue));
        // A text above it is hit first.
        FotoTextStil stil;
        stil.farbe = Qt::green;
        v.hinzufuegen(mitElement(v.aktuell(), neuerText(QStringLiteral("Oben"), stil, QSizeF(200, 100))));
        FotoElement text = v.aktuell().elemente[1];
        QCOMPARE(elementAn(v.aktuell().elemente, text.mitte), 1);
        text.text = QStringLiteral("Anders");
        v.hinzufuegen(mitErsetztemElement(v.aktuell(), 1, text));
        QCOMPARE(v.aktuell().elemente[1].text, QStringLiteral("Anders"));
        // Removed.
        v.hinzufuegen(ohneElement(v.aktuell(), 0));
        QCOMPARE(v.aktuell().elemente.size(), 1);
        QVERIFY(naheFotoelemente(an(erfasst(grau(), v.aktuell()), {0.75, 0.07}), kGrau));
        // Each was one step: undo walks back through them to the bar on the left.
        const QList<QPointF> wo = {{0.75, 0.07}, {0.75, 0.25}, {0.75, 0.25}, {0.75, 0.07},
                                   {0.75, 0.18}, {0.75, 0.25}, {0.25, 0.25}};
        const QList<QColor> farbe = {Qt::blue, Qt::blue, Qt::blue, Qt::red, Qt::red, Qt::red, Qt::red};
        for (int i = 0; i < wo.size(); ++i) {
            v.rueckgaengig();
            QVERIFY2(naheFotoelemente(an(erfasst(grau(), v.aktuell()), wo[i]), farbe[i]),
                     qPrintable(QString::number(i)));
        }
        QCOMPARE(v.zeiger(), 1);
        v.rueckgaengig();
        QCOMPARE(v.aktuell(), FotoBearbeitung{});
        // Out of range changes nothing.
        QCOMPARE(ohneElement(mitElement({}, balken), 3).elemente.size(), 1);
    }

    void elementeBleibenAufDemZuschnitt()
    {
        // The crop keeps the right half; an item in the middle of the result.
        FotoBearbeitung b;
        b.geometrie.zuschnitt = QRectF(0.5, 0, 0.5, 1);
        b = mitElement(b, gezeichnet(M::freihand, {{0.5, 0.5}}, stift(Qt::red, 0.1)));
        const QImage fertig = fotoRendern(grau(200, 100), b);
        QCOMPARE(fertig.size(), QSize(100, 100));
        QVERIFY(naheFotoelemente(fertig.pixelColor(50, 50), Qt::red));
        // The crop tool shows the whole photo: the item stays on the kept part.
        const QImage ganz = fotoRendern(grau(200, 100), b, true);
        QCOMPARE(ganz.size(), QSize(200, 100));
        QVERIFY(naheFotoelemente(ganz.pixelColor(150, 50), Qt::red));
        QVERIFY(naheFotoelemente(ganz.pixelColor(100, 50), kGrau));
    }

    void werkzeugVerlaufBeginntBeimSchnappschuss()
    {
        FotoBearbeitung start;
        start.filter = 3;
        FotoVerlauf werkzeug(start);
        QCOMPARE(werkzeug.aktuell(), start);
        QVERIFY(!werkzeug.kannRueckgaengig());
        werkzeug.hinzufuegen(mitElement(start, gezeichnet(M::freihand, quer())));
        werkzeug.rueckgaengig();
        QCOMPARE(werkzeug.aktuell(), start);
    }
};

QTEST_MAIN(TestFotoElemente)
#include "test_fotoelemente.moc"
