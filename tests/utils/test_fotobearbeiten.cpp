#include "utils/FormatFehler.h"
#include "utils/werkzeuge/FotoBearbeiten.h"

#include "Abwarten.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QtEndian>

using namespace norvana;
using namespace norvana::test;

namespace {

QByteArray kodiert(const QImage& bild, const char* format, int qualitaet = -1)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, format, qualitaet))
        qWarning("cannot write %s", format);
    return bytes;
}

// An EXIF segment whose IFD0 holds the orientation, in either byte order.
QByteArray exifSegment(quint16 orientierung, bool motorola)
{
    QByteArray tiff =
        motorola ? QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8) : QByteArray("II\x2A\x00\x08\x00\x00\x00", 8);
    const auto u16 = [&](quint16 v) {
        char b[2];
        if (motorola)
            qToBigEndian(v, b);
        else
            qToLittleEndian(v, b);
        tiff.append(b, 2);
    };
    const auto u32 = [&](quint32 v) {
        char b[4];
        if (motorola)
            qToBigEndian(v, b);
        else
            qToLittleEndian(v, b);
        tiff.append(b, 4);
    };
    u16(1);
    u16(274);
    u16(3);
    u32(1);
    u16(orientierung);
    u16(0);
    u32(0);
    const QByteArray koerper = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    char laenge[2];
    qToBigEndian(quint16(koerper.size() + 2), laenge);
    return segment + QByteArray(laenge, 2) + koerper;
}

// A JPEG with the segment placed right after its start marker.
QByteArray mitSegment(const QByteArray& jpeg, const QByteArray& segment)
{
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// A red corner at the stored top left, the rest blue.
QImage eckbild(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(QColor(0, 0, 255));
    QPainter p(&bild);
    p.fillRect(0, 0, breite / 8, hoehe / 8, QColor(255, 0, 0));
    return bild;
}

bool rot(const QColor& c)
{
    return c.red() > 200 && c.blue() < 60;
}

FotoGroesse prozent(int p)
{
    FotoGroesse g;
    g.prozent = p;
    return g;
}

FotoGroesse breite(std::optional<int> b)
{
    FotoGroesse g;
    g.inProzent = false;
    g.breite = b;
    return g;
}

} // namespace

class TestFotoBearbeiten : public QObject
{
    Q_OBJECT
private slots:
    void texte_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 B";
        QTest::newRow("512") << qint64(512) << "512 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        QTest::newRow("1048575") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        QTest::newRow("3.25 GB") << qint64(3489660928) << "3328.0 MB";
    }
    void texte()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(groesseText(bytes), text);
    }

    void endungen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("endung");
        QTest::addColumn<bool>("heic");
        QTest::newRow("upper case") << "foto.JPEG"
                                    << "jpeg" << false;
        QTest::newRow("leading dot only") << ".profile"
                                          << "" << false;
        QTest::newRow("no dot") << "archiv"
                                << "" << false;
        QTest::newRow("two dots") << "a.b.png"
                                  << "png" << false;
        QTest::newRow("heic") << "/x/urlaub.HEIC"
                              << "heic" << true;
        QTest::newRow("heif") << "urlaub.heif"
                              << "heif" << true;
        QTest::newRow("dot in a folder") << "/fotos.alt/bild"
                                         << "alt/bild" << false;
    }
    void endungen()
    {
        QFETCH(QString, name);
        QFETCH(QString, endung);
        QFETCH(bool, heic);
        QCOMPARE(endungVon(name), endung);
        QCOMPARE(istHeicName(name), heic);
    }

    void formate()
    {
        QCOMPARE(wieOriginal(QStringLiteral("a.PNG")), FotoFormat::png);
        for (const char* n : {"a.jpg", "a.webp", "a.heic", "a.gif", "a"})
            QCOMPARE(wieOriginal(QLatin1String(n)), FotoFormat::jpg);
        QCOMPARE(endung(FotoFormat::png), QStringLiteral("png"));
        QCOMPARE(label(FotoFormat::jpg), QStringLiteral("JPG"));
        QCOMPARE(mime(FotoFormat::png), QStringLiteral("image/png"));
        QCOMPARE(textForm(FotoFormat::jpg), QStringLiteral("FotoFormat.jpg"));
        QCOMPARE(formatName(FotoFormat::png), QStringLiteral("png"));
        const FotoGroesse start;
        QVERIFY(start.inProzent);
        QCOMPARE(start.prozent, 100);
        QVERIFY(!start.breite && !start.format);
        QCOMPARE(start.qualitaet, 85);
    }

    void kopieNamen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("kopie");
        QTest::newRow("jpg") << "IMG_0042.JPG" << int(FotoFormat::jpg) << "IMG_0042_bearbeitet.jpg";
        QTest::newRow("as png") << "IMG_0042.JPG" << int(FotoFormat::png) << "IMG_0042_bearbeitet.png";
        QTest::newRow("only an extension") << ".jpg" << int(FotoFormat::png) << "jpg_bearbeitet.png";
        QTest::newRow("no extension") << "scan" << int(FotoFormat::jpg) << "scan_bearbeitet.jpg";
        QTest::newRow("unsafe") << "a:b?.png" << int(FotoFormat::png) << "a_b__bearbeitet.png";
    }
    void kopieNamen()
    {
        QFETCH(QString, name);
        QFETCH(int, format);
        QFETCH(QString, kopie);
        QCOMPARE(kopieName(name, QStringLiteral("bearbeitet"), FotoFormat(format)), kopie);
    }

    void ziel_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<FotoGroesse>("g");
        QTest::addColumn<int>("zw");
        QTest::addColumn<int>("zh");
        QTest::newRow("50 %") << 4000 << 3000 << prozent(50) << 2000 << 1500;
        QTest::newRow("0 % is 1 %") << 4000 << 3000 << prozent(0) << 40 << 30;
        QTest::newRow("above 100 %") << 4000 << 3000 << prozent(250) << 4000 << 3000;
        QTest::newRow("half rounds up") << 3 << 3 << prozent(50) << 2 << 2;
        QTest::newRow("1 % of a small one") << 30 << 20 << prozent(1) << 1 << 1;
        QTest::newRow("wider than it is") << 4000 << 3000 << breite(5000) << 4000 << 3000;
        QTest::newRow("width 1 of a line") << 4000 << 1 << breite(1) << 1 << 1;
        QTest::newRow("width in proportion") << 4000 << 3000 << breite(1000) << 1000 << 750;
        QTest::newRow("no width: all of it") << 4000 << 3000 << breite(std::nullopt) << 4000 << 3000;
        QTest::newRow("width 0") << 4000 << 3000 << breite(0) << 1 << 1;
        // A damaged header: the sides count as 1, nothing is divided by 0.
        QTest::newRow("no width, pixels") << 0 << 3000 << breite(std::nullopt) << 1 << 3000;
        QTest::newRow("no width, percent") << 0 << 3000 << prozent(50) << 1 << 1500;
        QTest::newRow("no height") << 4000 << 0 << breite(2000) << 2000 << 1;
    }
    void ziel()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(FotoGroesse, g);
        QFETCH(int, zw);
        QFETCH(int, zh);
        QCOMPARE(zielMasse(w, h, g), (FotoMasse{zw, zh}));
    }

    void masse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("hoehe");
        const QByteArray jpeg = kodiert(eckbild(40, 30), "JPEG");
        QTest::newRow("jpeg") << jpeg << 40 << 30;
        QTest::newRow("orientation 6") << mitSegment(jpeg, exifSegment(6, true)) << 30 << 40;
        QTest::newRow("orientation 8, Intel order") << mitSegment(jpeg, exifSegment(8, false)) << 30 << 40;
        QTest::newRow("orientation 5") << mitSegment(jpeg, exifSegment(5, true)) << 30 << 40;
        QTest::newRow("orientation 3") << mitSegment(jpeg, exifSegment(3, true)) << 40 << 30;
        // Its directory said to lie far past the block's end.
        QByteArray kaputt = exifSegment(6, true);
        kaputt[14] = char(0x7F);
        QTest::newRow("broken exif") << mitSegment(jpeg, kaputt) << 40 << 30;
        QTest::newRow("png") << kodiert(eckbild(7, 5), "PNG") << 7 << 5;
        QTest::newRow("webp") << kodiert(eckbild(9, 4), "WEBP") << 9 << 4;
        // Qt reads GIF but does not write it: a one-pixel picture by hand.
        QTest::newRow("gif") << QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00"
                                           "\x21\xF9\x04\x01\x00\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x00"
                                           "\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                                           43)
                             << 1 << 1;
        QTest::newRow("bmp") << kodiert(eckbild(5, 8), "BMP") << 5 << 8;
        QByteArray ohneBreite = kodiert(eckbild(5, 8), "BMP");
        qToLittleEndian<qint32>(0, ohneBreite.data() + 18);
        QTest::newRow("a side of 0") << ohneBreite << 0 << 0;
        QTest::newRow("not a picture") << QByteArray("kein Bild") << 0 << 0;
        QTest::newRow("empty") << QByteArray() << 0 << 0;
    }
    void masse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        const std::optional<FotoMasse> m = fotoMasse(bytes);
        if (breite == 0) {
            QVERIFY(!m);
            return;
        }
        QVERIFY(m);
        QCOMPARE(*m, (FotoMasse{breite, hoehe}));
    }

    void hochkantWirdAufrecht()
    {
        const QByteArray foto = mitSegment(kodiert(eckbild(4000, 3000), "JPEG", 90), exifSegment(6, true));
        QCOMPARE(fotoMasse(foto), (std::optional<FotoMasse>(FotoMasse{3000, 4000})));
        const FotoErgebnis e = fotoKodierenSofort(foto, FotoGroesse{}, FotoFormat::jpg);
        QCOMPARE(e.breite, 3000);
        QCOMPARE(e.hoehe, 4000);
        QVERIFY(!e.bytes.contains(QByteArray("Exif\0\0", 6)));
        QCOMPARE(fotoMasse(e.bytes), (std::optional<FotoMasse>(FotoMasse{3000, 4000})));
        QImage bild;
        QVERIFY(bild.loadFromData(e.bytes));
        QCOMPARE(bild.size(), QSize(3000, 4000));
        // Turned a quarter clockwise: the stored top left is now top right.
        QVERIFY(rot(bild.pixelColor(2990, 10)));
        QVERIFY(!rot(bild.pixelColor(10, 10)));
    }

    void transparenz()
    {
        QImage bild(20, 20, QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        QPainter(&bild).fillRect(10, 10, 10, 10, QColor(255, 0, 0));
        const QByteArray png = kodiert(bild, "PNG");

        QImage jpg;
        QVERIFY(jpg.loadFromData(fotoKodierenSofort(png, FotoGroesse{}, FotoFormat::jpg).bytes, "JPEG"));
        QVERIFY(jpg.pixelColor(2, 2).red() > 245 && jpg.pixelColor(2, 2).green() > 245
                && jpg.pixelColor(2, 2).blue() > 245);
        QVERIFY(rot(jpg.pixelColor(15, 15)));

        QImage alsPng;
        QVERIFY(alsPng.loadFromData(fotoKodierenSofort(png, FotoGroesse{}, FotoFormat::png).bytes, "PNG"));
        QVERIFY(alsPng.hasAlphaChannel());
        QCOMPARE(alsPng.pixelColor(2, 2).alpha(), 0);
        QCOMPARE(alsPng.pixelColor(15, 15), QColor(255, 0, 0));
    }

    void ohneMetadaten()
    {
        QImage bild = eckbild(16, 16);
        bild.setText(QStringLiteral("Kamera"), QStringLiteral("Geheimkamera"));
        for (const char* format : {"PNG", "JPEG"}) {
            QByteArray original = kodiert(bild, format);
            if (qstrcmp(format, "JPEG") == 0)
                original = mitSegment(original, exifSegment(1, true));
            QVERIFY(original.contains("Geheimkamera") || original.contains("Exif"));
            for (FotoFormat ziel : {FotoFormat::jpg, FotoFormat::png}) {
                const QByteArray kopie = fotoKodierenSofort(original, FotoGroesse{}, ziel).bytes;
                QVERIFY(!kopie.contains("Geheimkamera"));
                QVERIFY(!kopie.contains(QByteArray("Exif\0\0", 6)));
            }
        }
    }

    void verkleinernMittelt()
    {
        QImage schach(2, 2, QImage::Format_RGB32);
        schach.setPixelColor(0, 0, Qt::black);
        schach.setPixelColor(1, 1, Qt::black);
        schach.setPixelColor(1, 0, Qt::white);
        schach.setPixelColor(0, 1, Qt::white);
        const FotoErgebnis e = fotoKodierenSofort(kodiert(schach, "PNG"), prozent(50), FotoFormat::png);
        QCOMPARE(e.breite, 1);
        QCOMPARE(e.hoehe, 1);
        QImage bild;
        QVERIFY(bild.loadFromData(e.bytes, "PNG"));
        QVERIFY(qAbs(bild.pixelColor(0, 0).red() - 128) <= 2);
        // The quality is the member's choice.
        const QByteArray foto = kodiert(eckbild(300, 200), "PNG");
        FotoGroesse grob;
        grob.qualitaet = 10;
        FotoGroesse fein;
        fein.qualitaet = 100;
        QVERIFY(fotoKodierenSofort(foto, grob, FotoFormat::jpg).bytes.size()
                < fotoKodierenSofort(foto, fein, FotoFormat::jpg).bytes.size());
    }

    void grossesFoto()
    {
        // 144 MB of pixels: above what Qt decodes by default.
        QImage gross(6000, 6000, QImage::Format_RGB32);
        gross.fill(QColor(10, 200, 30));
        const QByteArray png = kodiert(gross, "PNG");
        gross = QImage();
        const FotoErgebnis e = fotoKodierenSofort(png, prozent(10), FotoFormat::jpg);
        QCOMPARE(e.breite, 600);
        QCOMPARE(e.hoehe, 600);
    }

    void unlesbar()
    {
        QVERIFY_THROWS_EXCEPTION(FormatFehler, fotoKodierenSofort("kein Bild", FotoGroesse{}, FotoFormat::jpg));
        // In the worker: the same error reaches the caller.
        const std::exception_ptr f = fehlerVon(fotoKodieren("kein Bild", FotoGroesse{}, FotoFormat::png));
        QCOMPARE(fehlerText(f), QStringLiteral("FormatException: Bild nicht lesbar"));
        const FotoErgebnis e = abwarten(fotoKodieren(kodiert(eckbild(8, 6), "PNG"), prozent(50), FotoFormat::png));
        QCOMPARE(e.breite, 4);
        QCOMPARE(e.hoehe, 3);
    }
};

QTEST_MAIN(TestFotoBearbeiten)
#include "test_fotobearbeiten.moc"
