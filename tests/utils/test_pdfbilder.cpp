#include "utils/Fehler.h"
#include "utils/OrdnerAblage.h"
#include "utils/werkzeuge/PdfBilder.h"

#include "Abwarten.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace norvana;
using namespace norvana::test;

namespace {

// A page of one colour, as the renderer would hand it over.
SeitenBild seitePdfbilder(int breite, int hoehe, QColor farbe = QColor(20, 120, 220))
{
    QImage bild(breite, hoehe, QImage::Format_ARGB32);
    bild.fill(farbe);
    return aufWeissKopieren(bild);
}

QCoro::Task<SeitenBild> fertig(SeitenBild b)
{
    co_return b;
}

QByteArray dateiLesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList dateien(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestPdfBilder : public QObject
{
    Q_OBJECT

    // Runs the pages into dir; what the renderer was asked for goes into gerendert.
    AblageErgebnis ablegen(const QString& dir, int anzahl, BildFormat format,
                           const QString& basis = QStringLiteral("bericht"), std::function<bool(int)> anhaltenVor = {},
                           QList<int>* fortschritt = nullptr, std::function<SeitenBild(int)> rendern = {})
    {
        PfadOrdner ziel(dir);
        auto lauf = seitenAblegen(
            anzahl, basis, format, ziel, [&, n = 0]() mutable { return anhaltenVor && anhaltenVor(n++); },
            [&](int n) {
                if (fortschritt)
                    *fortschritt << n;
            },
            [&](int i) { return fertig(rendern ? rendern(i) : seitePdfbilder(2, 3)); });
        return abwarten(std::move(lauf));
    }

private slots:
    void pixel_data()
    {
        QTest::addColumn<double>("breite");
        QTest::addColumn<double>("hoehe");
        QTest::addColumn<QSize>("pixel");
        QTest::newRow("A4") << 595.28 << 841.89 << QSize(1654, 2339);
        QTest::newRow("longer side capped") << 2000.0 << 1000.0 << QSize(4096, 2048);
        QTest::newRow("tall and capped") << 1000.0 << 3000.0 << QSize(1365, 4096);
        QTest::newRow("tiny") << 0.1 << 0.1 << QSize(1, 1);
        // 1.5 pixels: the half goes up.
        QTest::newRow("half rounds up") << 0.54 << 0.54 << QSize(2, 2);
        QTest::newRow("no size") << 0.0 << -5.0 << QSize(1, 1);
    }
    void pixel()
    {
        QFETCH(double, breite);
        QFETCH(double, hoehe);
        QFETCH(QSize, pixel);
        QCOMPARE(seitenPixel(breite, hoehe), pixel);
    }

    void basis_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("basis");
        QTest::newRow("upper case ending") << "/home/a/Quartal.PDF"
                                           << "Quartal";
        QTest::newRow("windows path") << "C:\\Scans\\bericht.pdf"
                                      << "bericht";
        QTest::newRow("only the ending") << "/tmp/.pdf"
                                         << "download";
        QTest::newRow("no ending") << "/tmp/notiz"
                                   << "notiz";
        QTest::newRow("ending twice") << "a.pdf.pdf"
                                      << "a.pdf";
        QTest::newRow("unsafe characters") << "/x/Plan: 2026?.pdf"
                                           << "Plan_ 2026_";
    }
    void basis()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, basis);
        QCOMPARE(bildBasis(pfad), basis);
    }

    void formate()
    {
        QCOMPARE(endung(BildFormat::jpeg), QStringLiteral("jpeg"));
        QCOMPARE(bezeichnung(BildFormat::jpeg), QStringLiteral("JPEG"));
        QCOMPARE(mimeTyp(BildFormat::jpeg), QStringLiteral("image/jpeg"));
        QCOMPARE(mimeTyp(BildFormat::png), QStringLiteral("image/png"));
        QCOMPARE(formatName(BildFormat::png), QStringLiteral("png"));
    }

    void namen_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("letzter");
        QTest::newRow("9 pages") << 9 << "bericht_1.jpg"
                                 << "bericht_9.jpg";
        QTest::newRow("10 pages") << 10 << "bericht_01.jpg"
                                  << "bericht_10.jpg";
        QTest::newRow("120 pages") << 120 << "bericht_001.jpg"
                                   << "bericht_120.jpg";
    }
    void namen()
    {
        QFETCH(int, anzahl);
        QFETCH(QString, erster);
        QFETCH(QString, letzter);
        QTemporaryDir dir;
        QList<int> fortschritt;
        const AblageErgebnis e =
            ablegen(dir.path(), anzahl, BildFormat::jpg, QStringLiteral("bericht"), {}, &fortschritt);
        QVERIFY(!e.angehalten);
        QCOMPARE(e.geschrieben, anzahl);
        const QStringList da = dateien(dir.path());
        QCOMPARE(da.size(), anzahl);
        QCOMPARE(da.first(), erster);
        QCOMPARE(da.last(), letzter);
        QCOMPARE(fortschritt.size(), anzahl);
        QCOMPARE(fortschritt.first(), 1);
        QCOMPARE(fortschritt.last(), anzahl);
    }

    void vorhandenerNameBleibt()
    {
        QTemporaryDir dir;
        QFile alt(dir.filePath(QStringLiteral("bericht_1.png")));
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        ablegen(dir.path(), 2, BildFormat::png);
        QCOMPARE(dateien(dir.path()), (QStringList{"bericht_1(1).png", "bericht_1.png", "bericht_2.png"}));
        QCOMPARE(dateiLesen(dir.filePath(QStringLiteral("bericht_1.png"))), QByteArray("alt"));
        QVERIFY(dateiLesen(dir.filePath(QStringLiteral("bericht_1(1).png"))).startsWith("\x89PNG"));
    }

    void jpegIstJpg()
    {
        QTemporaryDir dir;
        const auto rendern = [](int i) { return seitePdfbilder(300, 200, QColor(40 * i, 90, 200)); };
        ablegen(dir.path(), 2, BildFormat::jpg, QStringLiteral("a"), {}, nullptr, rendern);
        ablegen(dir.path(), 2, BildFormat::jpeg, QStringLiteral("a"), {}, nullptr, rendern);
        QCOMPARE(dateien(dir.path()), (QStringList{"a_1.jpeg", "a_1.jpg", "a_2.jpeg", "a_2.jpg"}));
        for (const char* n : {"1", "2"}) {
            const QByteArray jpg = dateiLesen(dir.filePath(QStringLiteral("a_%1.jpg").arg(QLatin1String(n))));
            QCOMPARE(dateiLesen(dir.filePath(QStringLiteral("a_%1.jpeg").arg(QLatin1String(n)))), jpg);
            QVERIFY(jpg.startsWith("\xFF\xD8"));
        }
    }

    void anhaltenVorDerSeite()
    {
        QTemporaryDir dir;
        QList<int> fortschritt;
        // Asked before each page: the fourth question says stop.
        const AblageErgebnis e = ablegen(
            dir.path(), 10, BildFormat::jpg, QStringLiteral("b"), [](int frage) { return frage == 3; }, &fortschritt);
        QVERIFY(e.angehalten);
        QCOMPARE(e.geschrieben, 3);
        QCOMPARE(fortschritt, (QList<int>{1, 2, 3}));
        QCOMPARE(dateien(dir.path()), (QStringList{"b_01.jpg", "b_02.jpg", "b_03.jpg"}));
        // Stopped before the first page: nothing.
        QTemporaryDir leer;
        const AblageErgebnis nichts =
            ablegen(leer.path(), 10, BildFormat::jpg, QStringLiteral("b"), [](int) { return true; });
        QVERIFY(nichts.angehalten);
        QCOMPARE(nichts.geschrieben, 0);
        QVERIFY(dateien(leer.path()).isEmpty());
    }

    void fehlerEndetDenLauf()
    {
        QTemporaryDir dir;
        PfadOrdner ziel(dir.path());
        auto lauf = seitenAblegen(
            5, QStringLiteral("c"), BildFormat::png, ziel, [] { return false; }, [](int) {},
            [](int i) -> QCoro::Task<SeitenBild> {
                if (i == 2)
                    throw Fehler(QStringLiteral("Seite 3 lie\u00df sich nicht rendern"));
                co_return seitePdfbilder(4, 4);
            });
        const std::exception_ptr f = fehlerVon(std::move(lauf));
        QVERIFY(f);
        QCOMPARE(fehlerText(f), QStringLiteral("Seite 3 lie\u00df sich nicht rendern"));
        QCOMPARE(dateien(dir.path()), (QStringList{"c_1.png", "c_2.png"}));

        // A folder that is gone: the file system's error rises.
        PfadOrdner weg(dir.filePath(QStringLiteral("gibt-es-nicht")));
        auto ins_leere = seitenAblegen(
            1, QStringLiteral("c"), BildFormat::png, weg, [] { return false; }, [](int) {},
            [](int) { return fertig(seitePdfbilder(4, 4)); });
        QVERIFY(fehlerText(fehlerVon(std::move(ins_leere))).startsWith(QStringLiteral("FileSystemException")));
    }

    void kodieren()
    {
        // Opaque white under a half-transparent page: PNG keeps no alpha.
        QImage durchsichtig(5, 4, QImage::Format_ARGB32);
        durchsichtig.fill(Qt::transparent);
        durchsichtig.setPixelColor(1, 1, QColor(255, 0, 0));
        const SeitenBild b = aufWeissKopieren(durchsichtig);
        QCOMPARE(b.breite, 5);
        QCOMPARE(b.hoehe, 4);
        QCOMPARE(b.bgra.size(), 5 * 4 * 4);
        // Blue, green, red, alpha.
        QCOMPARE(b.bgra.mid(0, 4), QByteArray("\xFF\xFF\xFF\xFF", 4));
        QCOMPARE(b.bgra.mid((1 * 5 + 1) * 4, 4), QByteArray("\x00\x00\xFF\xFF", 4));

        QImage png;
        QVERIFY(png.loadFromData(bildKodierenSofort(b, BildFormat::png), "PNG"));
        QVERIFY(!png.hasAlphaChannel());
        QCOMPARE(png.size(), QSize(5, 4));
        QCOMPARE(png.pixelColor(0, 0), QColor(255, 255, 255));
        QCOMPARE(png.pixelColor(1, 1), QColor(255, 0, 0));

        const QByteArray jpeg = bildKodierenSofort(seitePdfbilder(64, 48), BildFormat::jpeg);
        QBuffer puffer;
        puffer.setData(jpeg);
        QImageReader leser(&puffer, "jpeg");
        QCOMPARE(leser.size(), QSize(64, 48));
        QCOMPARE(bildKodierenSofort(seitePdfbilder(64, 48), BildFormat::jpg), jpeg);
        // Quality 90: what the codec writes for the same pixels at 90.
        QImage vergleich(64, 48, QImage::Format_ARGB32);
        vergleich.fill(QColor(20, 120, 220));
        QByteArray b90;
        QBuffer p90(&b90);
        p90.open(QIODevice::WriteOnly);
        QVERIFY(vergleich.save(&p90, "JPEG", 90));
        QCOMPARE(jpeg, b90);

        // A record shorter than its size says is refused, not read past its end.
        SeitenBild kurz = seitePdfbilder(4, 4);
        kurz.hoehe = 5;
        QVERIFY_THROWS_EXCEPTION(Fehler, bildKodierenSofort(kurz, BildFormat::png));
    }

    void kodierenImHintergrund()
    {
        // A large page: while it is encoded, the event loop goes on.
        QTemporaryDir dir;
        bool gedreht = false;
        qsizetype dateienBeimDrehen = -1;
        PfadOrdner ziel(dir.path());
        auto lauf = seitenAblegen(
            1, QStringLiteral("gross"), BildFormat::png, ziel, [] { return false; },
            [&](int) {
                QTimer::singleShot(0, [&] {
                    gedreht = true;
                    dateienBeimDrehen = dateien(dir.path()).size();
                });
            },
            [](int) { return fertig(seitePdfbilder(4096, 2048)); });
        abwarten(std::move(lauf));
        QVERIFY(gedreht);
        QCOMPARE(dateienBeimDrehen, 0);
        QCOMPARE(dateien(dir.path()), QStringList{QStringLiteral("gross_1.png")});

        // What the worker throws reaches the caller.
        SeitenBild leer;
        QVERIFY(fehlerVon(bildKodieren(leer, BildFormat::jpg)));
    }
};

QTEST_MAIN(TestPdfBilder)
#include "test_pdfbilder.moc"
