#include "widgets/FileViewer.h"

#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "toolkit/Typo.h"

#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeBekannteOrdner.h"
#include "FakeDateiStarter.h"
#include "Fenster.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

QByteArray pdfBytes()
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter schreiber(&puffer);
    QPainter p(&schreiber);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
    p.drawText(QPointF(500, 1000), QStringLiteral("Bescheid"));
    p.end();
    return bytes;
}

QByteArray jpegBytes()
{
    QImage bild(320, 200, QImage::Format_RGB32);
    bild.fill(QColor(0x4A90D9));
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "JPG");
    return bytes;
}

} // namespace

class TestFileViewer : public QObject
{
    Q_OBJECT
    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<FakeDateiStarter> m_starter;
    std::shared_ptr<FakeBekannteOrdner> m_orte;
    std::unique_ptr<FileViewer> m_viewer;

    QString datei(const QString& name, const QByteArray& bytes) const
    {
        const QString pfad = m_dir->filePath(name);
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return pfad;
    }
    void oeffnen(const QString& pfad, const QString& name) { abwarten(m_viewer->open(m_nav->current(), pfad, name)); }
    FileViewerSeite* seite() const { return qobject_cast<FileViewerSeite*>(m_nav->current()); }
    QString snackText() const { return m_nav->snackBars()->aktuellerText(); }

private slots:
    void initTestCase()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_starter = std::make_shared<FakeDateiStarter>();
        m_orte = std::make_shared<FakeBekannteOrdner>();
        m_orte->downloadsPfad = m_dir->filePath(QStringLiteral("Downloads"));
        Plattform::setze<DateiStarter>(m_starter);
        Plattform::setze<BekannteOrdner>(m_orte);
        m_viewer = FileViewer::standard();
        m_fenster = std::make_unique<QWidget>();
        m_fenster->resize(480, 720);
        m_nav = new Navigator(m_fenster.get());
        m_nav->resize(480, 720);
        m_nav->setRoot(new QWidget);
        m_fenster->show();
    }
    void cleanup()
    {
        m_fenster.reset();
        Plattform::zuruecksetzen();
        themaSetzen(false);
    }

    void art_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("art");
        QTest::newRow("PDF upper case") << QStringLiteral("Bescheid.PDF") << int(FileViewer::Art::pdf);
        QTest::newRow("JPEG upper case") << QStringLiteral("foto.JPEG") << int(FileViewer::Art::bild);
        for (const char* bild : {"a.jpg", "a.png", "a.gif", "a.bmp", "a.webp"})
            QTest::newRow(bild) << QString::fromLatin1(bild) << int(FileViewer::Art::bild);
        QTest::newRow("docx") << QStringLiteral("brief.docx") << int(FileViewer::Art::andere);
        QTest::newRow("no dot") << QStringLiteral("pdf") << int(FileViewer::Art::pdf);
        QTest::newRow("no dot, other") << QStringLiteral("README") << int(FileViewer::Art::andere);
        QTest::newRow("pdf inside") << QStringLiteral("a.pdf.exe") << int(FileViewer::Art::andere);
    }
    void art()
    {
        QFETCH(QString, name);
        QFETCH(int, art);
        QCOMPARE(int(FileViewer::artVon(name)), art);
    }

    void pdfSeite()
    {
        const QString pfad = datei(QStringLiteral("b.pdf"), pdfBytes());
        oeffnen(pfad, QStringLiteral("Bescheid.PDF"));
        // The open call is done while the page is still there.
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(seite());
        QCOMPARE(seite()->datei(), pfad);
        auto* pdf = seite()->findChild<QPdfView*>(QStringLiteral("file-viewer-pdf"));
        QVERIFY(pdf);
        QTRY_COMPARE(pdf->document()->status(), QPdfDocument::Status::Ready);
        QCOMPARE(pdf->document()->pageCount(), 1);
        QCOMPARE(pdf->pageMode(), QPdfView::PageMode::MultiPage);
        Fenster f(seite());
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            QTest::qWait(50);
            const QImage bild = m_fenster->grab().toImage();
            // The bar stays dark in both themes.
            QCOMPARE(bild.pixelColor(240, 4), QColor(0xFF1A1A1A));
            bildSpeichern(m_fenster.get(), dunkel ? QStringLiteral("fileviewer-pdf-dunkel.png")
                                                  : QStringLiteral("fileviewer-pdf-hell.png"));
        }
        // "Extern öffnen" hands the file on, as a type that is not shown inside would be.
        QVERIFY(f.klicken(QStringLiteral("file-viewer-extern")));
        QCOMPARE(m_starter->gestartet, QStringList{pfad});
        QCOMPARE(f.finde(QStringLiteral("file-viewer-extern"))->toolTip(), QStringLiteral("Extern \u00f6ffnen"));
        QVERIFY(f.klicken(QStringLiteral("file-viewer-zurueck")));
        QTRY_COMPARE(m_nav->depth(), 1);
        // The file is the caller's.
        QVERIFY(QFileInfo::exists(pfad));
    }

    void bildSeite()
    {
        oeffnen(datei(QStringLiteral("f.jpeg"), jpegBytes()), QStringLiteral("foto.JPEG"));
        QVERIFY(seite());
        QGraphicsView* flaeche = nullptr;
        QTRY_VERIFY((flaeche = seite()->findChild<QGraphicsView*>(QStringLiteral("file-viewer-bild-flaeche"))));
        QTest::qWait(50);
        // Fitted without cropping: the whole picture is inside the view.
        const QRect gezeigt = flaeche->mapFromScene(flaeche->sceneRect()).boundingRect();
        QVERIFY(flaeche->viewport()->rect().adjusted(-1, -1, 1, 1).contains(gezeigt));
        QVERIFY(std::abs(gezeigt.center().y() - flaeche->viewport()->rect().center().y()) <= 2);
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_fenster.get(), dunkel ? QStringLiteral("fileviewer-bild-dunkel.png")
                                                  : QStringLiteral("fileviewer-bild-hell.png"));
        }
    }

    void kaputtesBild()
    {
        oeffnen(datei(QStringLiteral("k.png"), "kein Bild"), QStringLiteral("kaputt.png"));
        QVERIFY(seite());
        Fenster f(seite());
        QTRY_VERIFY(f.sichtbar(QStringLiteral("file-viewer-bild-fehler")));
        QVERIFY(f.mitText(QStringLiteral("Bild konnte nicht geladen werden")));
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_fenster.get(), dunkel ? QStringLiteral("fileviewer-kaputt-dunkel.png")
                                                  : QStringLiteral("fileviewer-kaputt-hell.png"));
        }
    }

    // A camera's photo shows although nothing else raised the decoding limit,
    // decoded no larger than the screen needs.
    void grossesBild_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("48 MP PNG") << QStringLiteral("gross.png") << QByteArray("PNG");
        QTest::newRow("48 MP JPEG") << QStringLiteral("gross.jpg") << QByteArray("JPG");
    }
    void grossesBild()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        const QString pfad = m_dir->filePath(name);
        {
            QImage bild(8000, 6000, QImage::Format_RGB32);
            bild.fill(QColor(0x4A90D9));
            QVERIFY(bild.save(pfad, format.constData()));
        }
        oeffnen(pfad, name);
        QVERIFY(seite());
        QGraphicsView* flaeche = nullptr;
        // Decoding 48 MP on a worker is real work: the limit of real I/O, not Qt's 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(
            (flaeche = seite()->findChild<QGraphicsView*>(QStringLiteral("file-viewer-bild-flaeche"))),
            test::echteGrenzeMs);
        QVERIFY(!seite()->findChild<QWidget*>(QStringLiteral("file-viewer-bild-fehler")));
        QCOMPARE(flaeche->sceneRect().size(), QSizeF(8000, 6000));
        const auto* item = qgraphicsitem_cast<QGraphicsPixmapItem*>(flaeche->scene()->items().value(0));
        QVERIFY(item);
        QVERIFY(item->pixmap().width() < 8000);
        // JPEG is lossy: near the colour is enough.
        const QColor farbe = item->pixmap().toImage().pixelColor(10, 10);
        const QColor soll(0x4A90D9);
        QVERIFY(qAbs(farbe.red() - soll.red()) <= 4 && qAbs(farbe.green() - soll.green()) <= 4
                && qAbs(farbe.blue() - soll.blue()) <= 4);
        const QRect gezeigt = flaeche->mapFromScene(flaeche->sceneRect()).boundingRect();
        QVERIFY(flaeche->viewport()->rect().adjusted(-1, -1, 1, 1).contains(gezeigt));
    }

    // A damaged PDF says so with its name; back still closes the page.
    void kaputtesPdf()
    {
        oeffnen(datei(QStringLiteral("k.pdf"), "%PDF-1.4 kaputt"), QStringLiteral("Bescheid.pdf"));
        QVERIFY(seite());
        Fenster f(seite());
        QTRY_VERIFY(f.sichtbar(QStringLiteral("file-viewer-pdf-fehler")));
        QVERIFY(f.mitText(QStringLiteral("Fehler beim \u00d6ffnen: Bescheid.pdf")));
        bildSpeichern(m_fenster.get(), QStringLiteral("fileviewer-pdf-kaputt.png"));
        QVERIFY(f.klicken(QStringLiteral("file-viewer-zurueck")));
        QTRY_COMPARE(m_nav->depth(), 1);
    }

    void langerTitelEineZeile()
    {
        const QString name = QString(200, QLatin1Char('x')) + QStringLiteral(".png");
        oeffnen(datei(QStringLiteral("l.png"), jpegBytes()), name);
        QWidget* titel = seite()->findChild<QWidget*>(QStringLiteral("file-viewer-titel"));
        QVERIFY(titel);
        QCOMPARE(titel->font(), Typo::schrift(TextStil{14, QFont::Medium}));
        QCOMPARE(titel->accessibleName(), name);
        QVERIFY(titel->height() <= 64);
    }

    void direktGebautUnbekannt()
    {
        FileViewerSeite s(datei(QStringLiteral("b.docx"), "x"), QStringLiteral("brief.docx"));
        s.resize(480, 600);
        Fenster f(&s);
        s.show();
        QCOMPARE(Fenster::text(f.finde(QStringLiteral("file-viewer-unbekannt"))),
                 QStringLiteral("Nicht unterst\u00fctztes Format"));
    }

    void andereGehenNachAussen()
    {
        const QString pfad = datei(QStringLiteral("brief.docx"), pdfBytes());
        oeffnen(pfad, QStringLiteral("brief.docx"));
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_starter->gestartet, QStringList{pfad});
    }

    void keineProgramme_data()
    {
        QTest::addColumn<QString>("dateiname");
        QTest::addColumn<QString>("anzeige");
        QTest::newRow("exe") << QStringLiteral("x.exe") << QStringLiteral("x.exe");
        QTest::newRow("no dot") << QStringLiteral("README") << QStringLiteral("README");
        QTest::newRow("shown as docx, a script on disk") << QStringLiteral("brief.sh") << QStringLiteral("brief.docx");
        QTest::newRow("desktop file") << QStringLiteral("a.desktop") << QStringLiteral("a.desktop");
    }
    void keineProgramme()
    {
        QFETCH(QString, dateiname);
        QFETCH(QString, anzeige);
        oeffnen(datei(dateiname, "#!/bin/sh\n"), anzeige);
        QVERIFY(m_starter->gestartet.isEmpty());
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(snackText(), AppLocalizations::get().fileViewerNurSpeichern());
    }

    void speichernStattStarten()
    {
        oeffnen(datei(QStringLiteral("x.exe"), "MZ"), QStringLiteral("setup.exe"));
        Fenster f(m_nav);
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_fenster.get(), dunkel ? QStringLiteral("fileviewer-speichern-dunkel.png")
                                                  : QStringLiteral("fileviewer-speichern-hell.png"));
        }
        QVERIFY(f.klicken(QStringLiteral("snackbar-aktion")));
        const QString ziel = QDir(m_orte->downloadsPfad).filePath(QStringLiteral("setup.exe"));
        QTRY_VERIFY(QFileInfo::exists(ziel));
        QTRY_COMPARE(snackText(), AppLocalizations::get().savedFilename(QDir::toNativeSeparators(ziel)));
        QVERIFY(m_starter->gestartet.isEmpty());
    }

    void externOhneDokumentPfad()
    {
        // A picture whose file on disk has no document ending is shown, but not handed on.
        const QString pfad = datei(QStringLiteral("anhang-7"), jpegBytes());
        oeffnen(pfad, QStringLiteral("foto.jpg"));
        QVERIFY(seite());
        QVERIFY(Fenster(seite()).klicken(QStringLiteral("file-viewer-extern")));
        QVERIFY(m_starter->gestartet.isEmpty());
        QCOMPARE(snackText(), AppLocalizations::get().fileViewerNurSpeichern());
    }
};

QTEST_MAIN(TestFileViewer)
#include "test_fileviewer.moc"
