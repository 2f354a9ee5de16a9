#include "Abwarten.h"
#include "l10n/AppLocalizations.h"
#include "services/werkzeuge/FotoEditorTexte.h"
#include "utils/fotoeditor/FotoRendern.h"
#include "utils/fotoeditor/FotoVerlauf.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

// Red on the left half, blue on the right, a green stripe along the top.
QImage unsymmetrisch(int breite = 40, int hoehe = 20)
{
    QImage bild(breite, hoehe, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&bild);
    p.fillRect(0, 0, breite / 2, hoehe, Qt::red);
    p.fillRect(breite / 2, 0, breite - breite / 2, hoehe, Qt::blue);
    p.fillRect(0, 0, breite, 2, Qt::green);
    return bild;
}

QImage jpegLesen(const QByteArray& bytes, QByteArray* format = nullptr)
{
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    QImageReader leser(&puffer);
    if (format)
        *format = leser.format();
    return leser.read();
}

bool nahe(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
           && std::abs(a.blue() - b.blue()) < 40;
}

FotoBearbeitung mitFilter(int filter)
{
    FotoBearbeitung b;
    b.filter = filter;
    return b;
}

} // namespace

class TestFotoEditorKern : public QObject
{
    Q_OBJECT
private slots:
    void verlaufZeigerUndGrenzen()
    {
        FotoVerlauf v;
        QSignalSpy geaendert(&v, &FotoVerlauf::geaendert);
        QCOMPARE(v.anzahl(), 1);
        QVERIFY(!v.kannRueckgaengig());
        QVERIFY(!v.kannWiederholen());
        v.hinzufuegen(mitFilter(0));
        v.hinzufuegen(mitFilter(1));
        QCOMPARE(v.zeiger(), 2);
        QVERIFY(v.kannRueckgaengig());
        QVERIFY(!v.kannWiederholen());
        v.rueckgaengig();
        QCOMPARE(v.zeiger(), 1);
        QVERIFY(v.kannRueckgaengig());
        QVERIFY(v.kannWiederholen());
        v.rueckgaengig();
        QCOMPARE(v.zeiger(), 0);
        QVERIFY(!v.kannRueckgaengig());
        QVERIFY(v.kannWiederholen());
        QCOMPARE(v.aktuell(), FotoBearbeitung{});
        v.wiederholen();
        QCOMPARE(v.aktuell().filter, 0);
        // A new step after an undo drops what could have been redone.
        v.hinzufuegen(mitFilter(5));
        QCOMPARE(v.anzahl(), 3);
        QVERIFY(!v.kannWiederholen());
        QCOMPARE(geaendert.size(), 6);
        // The same snapshot again is no step.
        v.hinzufuegen(mitFilter(5));
        QCOMPARE(v.anzahl(), 3);
        QCOMPARE(geaendert.size(), 6);
    }

    void verlaufHoechstens1000Schritte()
    {
        FotoVerlauf v;
        for (int i = 0; i < 1001; ++i) {
            FotoBearbeitung b;
            b.anpassungen.setWert(FotoAnpassung::helligkeit, (i + 1) / 2000.0);
            v.hinzufuegen(b);
        }
        QCOMPARE(v.anzahl(), 1001);
        QCOMPARE(v.zeiger(), 1000);
        int zurueck = 0;
        while (v.kannRueckgaengig()) {
            v.rueckgaengig();
            ++zurueck;
        }
        QCOMPARE(zurueck, 1000);
        // The oldest step is gone: the first snapshot left is the one after step 1.
        QCOMPARE(v.aktuell().anpassungen.wert(FotoAnpassung::helligkeit), 1 / 2000.0);
    }

    void drehenGehtGegenDenUhrzeigersinn()
    {
        FotoGeometrie g;
        g.vierteldrehungen = 1;
        const QImage bild = geometrieAnwenden(unsymmetrisch(), g);
        QCOMPARE(bild.size(), QSize(20, 40));
        // The right half (blue) comes up, the green top goes to the left edge.
        QCOMPARE(bild.pixelColor(10, 5), QColor(Qt::blue));
        QCOMPARE(bild.pixelColor(10, 35), QColor(Qt::red));
        QCOMPARE(bild.pixelColor(0, 20), QColor(Qt::green));
        QCOMPARE(bild.pixelColor(19, 20), QColor(Qt::red));
        g.vierteldrehungen = 0;
        g.gespiegelt = true;
        const QImage gespiegelt = geometrieAnwenden(unsymmetrisch(), g);
        QCOMPARE(gespiegelt.pixelColor(5, 10), QColor(Qt::blue));
    }

    void zuschnittUndVerhaeltnis_data()
    {
        QTest::addColumn<double>("verhaeltnis");
        QTest::addColumn<QRectF>("erwartet");
        QTest::newRow("frei") << -1.0 << QRectF(0, 0, 1, 1);
        QTest::newRow("eigenes") << 0.0 << QRectF(0, 0, 1, 1);
        QTest::newRow("1:1") << 1.0 << QRectF(0.25, 0, 0.5, 1);
        QTest::newRow("9:16") << 0.5625 << QRectF(0.359375, 0, 0.28125, 1);
        QTest::newRow("16:9 auf 2:1") << 16.0 / 9 << QRectF(1 / 18.0, 0, 8 / 9.0, 1);
    }
    void zuschnittUndVerhaeltnis()
    {
        QFETCH(double, verhaeltnis);
        QFETCH(QRectF, erwartet);
        const QRectF r = zuschnittFuer(verhaeltnis, QSizeF(40, 20));
        QVERIFY2(std::abs(r.x() - erwartet.x()) < 1e-9 && std::abs(r.width() - erwartet.width()) < 1e-9
                     && std::abs(r.y() - erwartet.y()) < 1e-9 && std::abs(r.height() - erwartet.height()) < 1e-9,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        FotoBearbeitung b;
        b.geometrie.zuschnitt = r;
        const QImage bild = fotoRendern(unsymmetrisch(), b);
        QCOMPARE(bild.size(), QSize(int(std::lround(40 * r.width())), int(std::lround(20 * r.height()))));
    }

    void begradigenLaesstKeineEcke()
    {
        FotoGeometrie g;
        g.neigung = 20;
        QImage voll(60, 40, QImage::Format_ARGB32_Premultiplied);
        voll.fill(Qt::red);
        const QImage bild = geometrieAnwenden(voll, g);
        QCOMPARE(bild.size(), voll.size());
        for (QPoint p : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 39), QPoint(59, 39)})
            QVERIFY(bild.pixelColor(p).alpha() > 200);
    }

    void anpassungenUndFilter()
    {
        QImage grau(4, 4, QImage::Format_ARGB32_Premultiplied);
        grau.fill(QColor(100, 120, 140));
        FotoAnpassungswerte a;
        QCOMPARE(farbenAnwenden(grau, a, -1).pixelColor(0, 0), QColor(100, 120, 140));
        a.setWert(FotoAnpassung::helligkeit, 0.5);
        QVERIFY(farbenAnwenden(grau, a, -1).pixelColor(0, 0).red() > 130);
        a = {};
        a.setWert(FotoAnpassung::saettigung, -1);
        const QColor ohne = farbenAnwenden(grau, a, -1).pixelColor(0, 0);
        QCOMPARE(ohne.red(), ohne.blue());
        a = {};
        a.setWert(FotoAnpassung::farbtemperatur, 1);
        const QColor warm = farbenAnwenden(grau, a, -1).pixelColor(0, 0);
        QVERIFY(warm.red() > 100 && warm.blue() < 140);
        // Every preset changes the picture; Inkwell makes it grey.
        for (int i = 0; i < fotoFilterNamen().size(); ++i)
            QVERIFY2(farbenAnwenden(grau, {}, i).pixelColor(0, 0) != QColor(100, 120, 140),
                     qPrintable(fotoFilterNamen()[i]));
        const QColor tinte =
            farbenAnwenden(grau, {}, int(fotoFilterNamen().indexOf(QStringLiteral("Inkwell")))).pixelColor(0, 0);
        QCOMPARE(tinte.red(), tinte.green());
        // Transparency stays.
        QImage leer(2, 2, QImage::Format_ARGB32_Premultiplied);
        leer.fill(Qt::transparent);
        QCOMPARE(farbenAnwenden(leer, {}, 3).pixelColor(0, 0).alpha(), 0);
    }

    void erfassenAlsJpeg()
    {
        // Transparent right half.
        QImage bild(60, 30, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        QPainter(&bild).fillRect(0, 0, 30, 30, Qt::black);
        FotoBearbeitung b;
        b.geometrie.vierteldrehungen = 1;
        auto lauf = fotoAlsJpegImHintergrund(bild, b);
        const QByteArray bytes = abwarten(std::move(lauf));
        QByteArray format;
        const QImage aus = jpegLesen(bytes, &format);
        QCOMPARE(format, QByteArray("jpeg"));
        QCOMPARE(aus.size(), QSize(30, 60));
        // Turned left: the transparent right half is now on top, and white.
        QVERIFY(nahe(aus.pixelColor(15, 10), Qt::white));
        QVERIFY(nahe(aus.pixelColor(15, 50), Qt::black));
    }

    void erfassenHoechstens8192()
    {
        QImage breit(9000, 30, QImage::Format_ARGB32_Premultiplied);
        breit.fill(Qt::gray);
        const QImage aus = jpegLesen(fotoAlsJpeg(breit, mitFilter(0)));
        QCOMPARE(aus.width(), 8192);
        QCOMPARE(aus.height(), 27);
    }

    void texte()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        const FotoEditorTexte de = FotoEditorTexte::aus(AppLocalizations::get());
        QCOMPARE(de.verhaeltnisse, (QStringList{QStringLiteral("Frei"), QStringLiteral("Original"),
                                                QStringLiteral("1:1"), QStringLiteral("4:3"), QStringLiteral("3:4"),
                                                QStringLiteral("16:9"), QStringLiteral("9:16")}));
        const QStringList filter = {
            "Kein Filter", "AddictiveBlue", "AddictiveRed", "Aden",     "Amaro",     "Ashby",    "Brannan",  "Brooklyn",
            "Charmes",     "Clarendon",     "Crema",        "Dogpatch", "Earlybird", "1977",     "Gingham",  "Ginza",
            "Hefe",        "Helena",        "Hudson",       "Inkwell",  "Juno",      "Kelvin",   "Lark",     "Lo-Fi",
            "Ludwig",      "Maven",         "Mayfair",      "Moon",     "Nashville", "Perpetua", "Reyes",    "Rise",
            "Sierra",      "Skyline",       "Slumber",      "Stinson",  "Sutro",     "Toaster",  "Valencia", "Vesper",
            "Walden",      "Willow",        "X-Pro II"};
        QCOMPARE(de.filterEintraege, filter);
        QCOMPARE(de.seitenverhaeltnis, QStringLiteral("Seitenverh\u00e4ltnis"));
        QCOMPARE(de.zurueck, QStringLiteral("Zur\u00fcck"));
        QCOMPARE(de.zeichenModi.size(), 9);
        QCOMPARE(de.zeichenModi.first(), QStringLiteral("Zoomen"));
        QCOMPARE(de.zeichenModi.last(), QStringLiteral("Radierer"));
        QCOMPARE(de.anpassungen.size(), 8);
        QCOMPARE(de.anpassungen.last(), QStringLiteral("T\u00f6nung"));
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        QCOMPARE(FotoEditorTexte::aus(AppLocalizations::get()).zurueck, QStringLiteral("Back"));
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }
};

QTEST_MAIN(TestFotoEditorKern)
#include "test_fotoeditorkern.moc"
