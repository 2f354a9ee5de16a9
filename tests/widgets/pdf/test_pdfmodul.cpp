#include "widgets/pdf/PdfModul.h"

#include "l10n/AppLocalizations.h"
#include "services/werkzeuge/PdfOeffner.h"
#include "widgets/PdfAnsicht.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;

namespace {

// A4 pages, the top quarter of each black.
QByteArray modulProbePdf(int seiten)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&puffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&writer);
        for (int i = 0; i < seiten; ++i) {
            if (i > 0)
                writer.newPage();
            p.fillRect(QRect(0, 0, writer.width(), writer.height() / 4), Qt::black);
        }
    }
    return puffer.data();
}

} // namespace

// Qt Pdf is the module norvana_pdf: the PDF view, the file viewer and the tools reach its real
// parts through it, and tell the member when it cannot be loaded.
class TestPdfModul : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString datei(const QString& name, const QByteArray& bytes) const
    {
        const QString pfad = m_dir.filePath(name);
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        return pfad;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QString grund;
        QVERIFY2(pdf::teile(&grund), qPrintable(grund));
    }

    // The tools' openers, the module's own and the program's that loads the module with the
    // first document: the pages as Qt Pdf reads and renders them.
    void oeffner_data()
    {
        QTest::addColumn<bool>("beiBedarf");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("seiten");
        for (const bool beiBedarf : {false, true}) {
            const char* wer = beiBedarf ? "on demand" : "module's";
            QTest::addRow("%s, three pages", wer) << beiBedarf << modulProbePdf(3) << 3;
            QTest::addRow("%s, one page", wer) << beiBedarf << modulProbePdf(1) << 1;
            QTest::addRow("%s, no PDF", wer) << beiBedarf << QByteArray("%PDF-1.4 kaputt") << 0;
        }
    }
    void oeffner()
    {
        QFETCH(bool, beiBedarf);
        QFETCH(QByteArray, bytes);
        QFETCH(int, seiten);
        const std::unique_ptr<PdfOeffner> o = beiBedarf ? pdf::oeffnerBeiBedarf() : pdf::teile()->oeffner();
        const QString pfad = datei(QStringLiteral("probe.pdf"), bytes);
        QVERIFY(!pfad.isEmpty());
        QString grund;
        const std::unique_ptr<PdfSeiten> d = o->oeffnen(pfad, grund);
        if (seiten == 0) {
            QVERIFY(!d);
            QVERIFY(!grund.isEmpty());
            return;
        }
        QVERIFY2(d, qPrintable(grund));
        QCOMPARE(d->anzahl(), seiten);
        QCOMPARE(d->groesse(seiten - 1).toSize(), QSize(595, 842));
        const QImage bild = d->rendern(seiten - 1, QSize(119, 168));
        QCOMPARE(bild.size(), QSize(119, 168));
        // Drawn where the page is black, nothing (the renderer's clear ground) below.
        QCOMPARE(bild.pixelColor(60, 20), QColor(Qt::black));
        QCOMPARE(bild.pixelColor(60, 120), QColor(Qt::transparent));
    }

    // A PdfAnsicht shows the module's pages: the document read, its pages reported.
    void ansichtAusDemModul()
    {
        QWidget fenster;
        auto* l = new QVBoxLayout(&fenster);
        auto* a = new PdfAnsicht(&fenster);
        l->addWidget(a);
        fenster.resize(400, 600);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QSignalSpy offen(a, &PdfAnsicht::geoeffnet);
        a->oeffnen(modulProbePdf(3), QStringLiteral("Antrag.pdf"));
        QTRY_COMPARE(offen.count(), 1);
        QCOMPARE(offen.at(0).at(0).toInt(), 3);
        QCOMPARE(a->seitenzahl(), 3);
        QVERIFY(a->ansicht());
        QCOMPARE(a->ansicht()->objectName(), QStringLiteral("pdf-ansicht-seiten"));
        QCOMPARE(a->ansicht()->document()->status(), QPdfDocument::Status::Ready);
        QVERIFY(!a->findChild<QLabel*>(QStringLiteral("pdf-ansicht-fehler")));
        a->zuSeite(3);
        QTRY_COMPARE(a->seite(), 3);
    }

    // The file viewer's page: a view of the file, or none for a file Qt Pdf cannot read.
    void dateiansicht_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("seiten");
        QTest::newRow("two pages") << modulProbePdf(2) << 2;
        QTest::newRow("no PDF") << QByteArray("%PDF-1.4 kaputt") << 0;
    }
    void dateiansicht()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, seiten);
        QWidget eltern;
        QWidget* w = pdf::teile()->dateiansicht(datei(QStringLiteral("Bescheid.pdf"), bytes), &eltern);
        if (seiten == 0) {
            QVERIFY(!w);
            QVERIFY(eltern.findChildren<QWidget*>().isEmpty());
            return;
        }
        auto* v = qobject_cast<QPdfView*>(w);
        QVERIFY(v);
        QCOMPARE(v->parentWidget(), &eltern);
        QCOMPARE(v->objectName(), QStringLiteral("file-viewer-pdf"));
        QCOMPARE(v->document()->pageCount(), seiten);
    }

    // Without the module the pages say, in the member's language, that the document could not be opened.
    void ohneModul()
    {
        QWidget fenster;
        auto* l = new QVBoxLayout(&fenster);
        pdf::Seitenflaeche* s = pdf::ohneModul(&fenster);
        l->addWidget(s);
        fenster.resize(400, 600);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        s->oeffnen(modulProbePdf(1), QStringLiteral("Antrag.pdf"));
        auto* text = s->findChild<QLabel*>(QStringLiteral("pdf-ansicht-fehler"));
        QVERIFY(text);
        QVERIFY(text->isVisible());
        QCOMPARE(text->text(), QStringLiteral("Fehler beim \u00d6ffnen: Antrag.pdf"));
        QCOMPARE(s->seitenzahl(), 0);
        QVERIFY(!s->ansicht());
        s->zuSeite(2);
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        QTRY_COMPARE(text->text(), QStringLiteral("Error opening: Antrag.pdf"));
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        QTRY_COMPARE(text->text(), QStringLiteral("Fehler beim \u00d6ffnen: Antrag.pdf"));
    }

    // The opener without the module fails with the reason, which the tools log.
    void ohneOeffner()
    {
        const std::unique_ptr<PdfOeffner> o = pdf::ohneOeffner(QStringLiteral("libnorvana_pdf.so: not there"));
        QString grund;
        QVERIFY(!o->oeffnen(datei(QStringLiteral("a.pdf"), modulProbePdf(1)), grund));
        QCOMPARE(grund, QStringLiteral("libnorvana_pdf.so: not there"));
    }
};

QTEST_MAIN(TestPdfModul)
#include "test_pdfmodul.moc"
