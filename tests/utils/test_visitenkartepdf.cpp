#include "utils/Fehler.h"
#include "utils/druckkarten/KartenDruck.h"
#include "utils/druckkarten/VisitenkartePdf.h"
#include "utils/druckkarten/VisitenkarteSprachen.h"

#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"

#include <QBuffer>
#include <QFile>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

using namespace norvana;

namespace {

VisitenkarteDaten beispielKarte(const QString& sprache)
{
    VisitenkarteDaten d = VisitenkarteDaten::mitVereinsangaben();
    d.vornamen = QStringLiteral("Jan Ole");
    d.nachname = QStringLiteral("Müller-Lüdenscheidt");
    d.amt = vkMitgliedIn(sprache);
    d.sprachen = {QStringLiteral("de"), QStringLiteral("ro")};
    d.rollstuhl = true;
    d.gehoerlos = true;
    d.mitgliedernummer = QStringLiteral("M-100234");
    return d;
}

VkBogenTexte bogenTexte()
{
    return {QStringLiteral("VORDERSEITE"),
            QStringLiteral("RÜCKSEITE"),
            QStringLiteral("in 100 % drucken, nicht „an Seite anpassen“"),
            QStringLiteral("OBEN"),
            QStringLiteral("Blatt nach rechts wenden"),
            false};
}

QStringList codes(int n)
{
    QStringList c;
    for (int i = 0; i < n; ++i)
        c << QStringLiteral("%1").arg(482910 + i * 7);
    return c;
}

QByteArray bogenPdf(const VisitenkarteDaten& d, bool rueckseite, const QString& sprache, int anzahl = 10)
{
    return test::abwarten(visitenkartenSeite(d, bogenTexte(), codes(anzahl), rueckseite, NsSaison::herbst, sprache));
}

// 8 px per mm.
QImage bild(const QByteArray& pdf, const QString& name)
{
    QBuffer puffer;
    puffer.setData(pdf);
    puffer.open(QIODevice::ReadOnly);
    QPdfDocument dok;
    dok.load(&puffer);
    const QImage b = dok.render(0, QSize(1680, 2376));
    b.save(test::bildPfad(name));
    return b;
}

QColor kartenFarbe(const QImage& b, double xMm, double yMm)
{
    return b.pixelColor(int(xMm * 8), int(yMm * 8));
}

QString text(const QByteArray& pdf, const QString& name)
{
    const QString pfad = test::bildPfad(name);
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pfad, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0x00A0), QLatin1Char(' '))
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

class TestVisitenkartePdf : public QObject
{
    Q_OBJECT

private slots:
    void zehnCodes()
    {
        for (const int n : {9, 11})
            for (const bool rueck : {false, true}) {
                QString fehler;
                try {
                    bogenPdf(beispielKarte(QStringLiteral("de")), rueck, QStringLiteral("de"), n);
                } catch (const Fehler& e) {
                    fehler = e.text();
                }
                QVERIFY2(fehler.contains(QStringLiteral("genau 10 Codes je Bogen"))
                             && fehler.contains(QStringLiteral("codes")) && fehler.contains(QString::number(n)),
                         qPrintable(fehler));
            }
    }

    void vorderseite()
    {
        test::FakeUhr uhr(QDateTime(QDate(2026, 10, 5), QTime(8, 0)));
        const VisitenkarteDaten d = beispielKarte(QStringLiteral("de"));
        const QByteArray pdf = bogenPdf(d, false, QStringLiteral("de"));
        const QImage b = bild(pdf, QStringLiteral("visitenkarten-vorne-de.png"));
        // The QR code of card 0 carries the vCard.
        const QImage karte =
            b.copy(int(20 * 8), int(11 * 8), 85 * 8, 55 * 8).convertToFormat(QImage::Format_Grayscale8);
        ZXing::DecodeHints hinweise;
        hinweise.setFormats(ZXing::BarcodeFormat::QRCode);
        const ZXing::Result r = ZXing::ReadBarcode(ZXing::ImageView(karte.constBits(), karte.width(), karte.height(),
                                                                    ZXing::ImageFormat::Lum, int(karte.bytesPerLine())),
                                                   hinweise);
        QVERIFY(r.isValid());
        QCOMPARE(QString::fromStdString(r.text()), d.vcard());

        const QString t = text(pdf, QStringLiteral("visitenkarten-vorne-de.pdf"));
        QVERIFY2(t.contains(QStringLiteral("VORDERSEITE · in 100 % drucken, nicht „an Seite anpassen“")),
                 qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("Blatt nach rechts wenden")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("482 910")), qPrintable(t));
        // The turn-over mark at the left; no flag plate for German.
        QCOMPARE(kartenFarbe(b, 5, 5).name(), QStringLiteral("#424242"));
        QVERIFY(kartenFarbe(b, 193, 5).name() != QStringLiteral("#424242"));
        QVERIFY(kartenFarbe(b, 21.05, 13.6) != nsSaisonFarbe(NsSaison::herbst));
    }

    void rueckseiteEnglisch()
    {
        const VisitenkarteDaten d = beispielKarte(QStringLiteral("en"));
        const QByteArray hinten = bogenPdf(d, true, QStringLiteral("en"));
        const QImage b = bild(hinten, QStringLiteral("visitenkarten-hinten-en.png"));
        QCOMPARE(kartenFarbe(b, 193, 5).name(), QStringLiteral("#424242"));
        QVERIFY(kartenFarbe(b, 5, 5).name() != QStringLiteral("#424242"));
        const QString t = text(hinten, QStringLiteral("visitenkarten-hinten-en.pdf"));
        QVERIFY2(t.contains(QStringLiteral("What we do")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("Emergency aid")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("RÜCKSEITE")), qPrintable(t));
        QVERIFY2(!t.contains(QStringLiteral("Blatt nach rechts wenden")), qPrintable(t));
        // Every card carries the flag plate in its top-left corner.
        const QColor farbe = nsSaisonFarbe(NsSaison::herbst);
        for (int i = 0; i < 10; ++i) {
            const QPointF lage = kartenPosition(i, true);
            QCOMPARE(kartenFarbe(b, lage.x() + 1.05, lage.y() + 2.6).name(), farbe.name());
        }
        const QImage vorne =
            bild(bogenPdf(d, false, QStringLiteral("en")), QStringLiteral("visitenkarten-vorne-en.png"));
        for (int i = 0; i < 10; ++i) {
            const QPointF lage = kartenPosition(i, false);
            QCOMPARE(kartenFarbe(vorne, lage.x() + 1.05, lage.y() + 2.6).name(), farbe.name());
        }
    }

    void dokumentInfo()
    {
        test::FakeUhr uhr(QDateTime(QDate(2026, 6, 5), QTime(8, 0)));
        VisitenkarteDaten d = beispielKarte(QStringLiteral("de"));
        d.vornamen.clear();
        d.nachname.clear();
        const QByteArray pdf = bogenPdf(d, false, QStringLiteral("de"));
        QBuffer puffer;
        puffer.setData(pdf);
        puffer.open(QIODevice::ReadOnly);
        QPdfDocument dok;
        dok.load(&puffer);
        QCOMPARE(dok.pageCount(), 1);
        QCOMPARE(dok.metaData(QPdfDocument::MetaDataField::Title).toString(), QStringLiteral("Visitenkarten  "));
        QCOMPARE(dok.metaData(QPdfDocument::MetaDataField::Author).toString(), QStringLiteral("NORVANA e.V."));
        const QSizeF g = dok.pagePointSize(0);
        QVERIFY(std::abs(g.width() - 595.28) < 0.01 && std::abs(g.height() - 841.89) < 0.01);
    }
};

QTEST_MAIN(TestVisitenkartePdf)
#include "test_visitenkartepdf.moc"
