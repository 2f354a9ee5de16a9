#include "Abwarten.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "FakeBekannteOrdner.h"
#include "FakeDateiwahl.h"
#include "FakeFileViewer.h"
#include "FakeSpeicherdialog.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "PdfWerkzeugEndpunkte.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "screens/werkzeug/PdfWerkzeugScreen.h"
#include "screens/werkzeug/UnterschriftBlatt.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/network/CircuitBreaker.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "services/werkzeuge/PdfWerkzeugSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "widgets/pdf/PdfModul.h"
#include "widgets/unterschrift/UnterschriftFeld.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPdfDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace norvana;
using namespace norvana::standin;
using namespace norvana::test;

namespace {

// A PDF of A4 pages, each with a bar and its line of text ("Vertragsseite 1", ...), padded
// with a comment to exactly groesse bytes when given.
QByteArray testPdf(int seiten, qsizetype groesse = 0)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> lage;
    auto objekt = [&](const QByteArray& inhalt) {
        lage << pdf.size();
        pdf += QByteArray::number(lage.size()) + " 0 obj\n" + inhalt + "\nendobj\n";
    };
    QByteArray kinder;
    for (int i = 0; i < seiten; ++i)
        kinder += QByteArray::number(4 + 2 * i) + " 0 R ";
    objekt("<< /Type /Catalog /Pages 2 0 R >>");
    objekt("<< /Type /Pages /Kids [" + kinder + "] /Count " + QByteArray::number(seiten)
           + " /Resources << /Font << /F1 3 0 R >> >> >>");
    objekt("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int i = 0; i < seiten; ++i) {
        objekt("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " + QByteArray::number(5 + 2 * i)
               + " 0 R >>");
        const QByteArray strich = "0.2 0.4 0.8 rg 60 " + QByteArray::number(700 - 40 * i) + " 300 30 re f"
                                  + " 0 g BT /F1 14 Tf 60 780 Td (Vertragsseite " + QByteArray::number(i + 1)
                                  + ") Tj ET";
        objekt("<< /Length " + QByteArray::number(strich.size()) + " >>\nstream\n" + strich + "\nendstream");
    }
    auto schluss = [&](qsizetype xref) {
        QByteArray s = "xref\n0 " + QByteArray::number(lage.size() + 1) + "\n0000000000 65535 f \n";
        for (qsizetype l : lage)
            s += QByteArray::number(l).rightJustified(10, '0') + " 00000 n \n";
        return s + "trailer\n<< /Size " + QByteArray::number(lage.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
               + QByteArray::number(xref) + "\n%%EOF\n";
    };
    if (groesse > 0) {
        qsizetype fuell = groesse - pdf.size() - schluss(groesse).size();
        pdf += "%" + QByteArray(fuell - 2, 'x') + "\n";
    }
    return pdf + schluss(pdf.size());
}

// The text of one page of a PDF, as a member's viewer would find it.
QString pdfText(const QByteArray& pdf, int seite)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(seite), QStringLiteral("-l"),
                                          QString::number(seite), QStringLiteral("-"), QStringLiteral("-")});
    if (!p.waitForStarted(5000))
        return QStringLiteral("(pdftotext did not start)");
    p.write(pdf);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestPdfWerkzeugScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraete;
    std::shared_ptr<ApiService> m_api;
    std::shared_ptr<FakeDateiwahl> m_wahl;
    std::shared_ptr<FakeSpeicherdialog> m_dialog;
    std::shared_ptr<FakeFileViewer> m_viewer;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Navigator> m_nav;
    QPointer<PdfWerkzeugScreen> m_screen;

    PdfWerkzeugSteuerung* s() const { return m_screen->steuerung(); }
    Fenster fenster() const { return Fenster(m_nav.get()); }
    QString snackText() const { return m_nav->snackBars()->aktuellerText(); }
    QString datei(const QString& name, const QByteArray& bytes) const
    {
        const QString pfad = m_dir->filePath(name);
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return pfad;
    }
    bool waehlen(const QString& pfad, const QString& knopf = QStringLiteral("pdf-werkzeug-waehlen"))
    {
        m_wahl->setzeAntwort({pfad});
        const int mehrere = m_wahl->mehrereAufrufe();
        // The picker offers one document, never several.
        return fenster().klicken(knopf) && m_wahl->mehrereAufrufe() == mehrere;
    }
    UnterschriftBlatt* blatt() const { return qobject_cast<UnterschriftBlatt*>(m_nav->current()); }
    // Draws on the open sheet: a click, or a line dx pixels long.
    void malen(int dx)
    {
        UnterschriftFeld* feld = blatt()->feld();
        const QPoint start(40, 60);
        QTest::mousePress(feld, Qt::LeftButton, {}, start);
        for (int i = 1; i <= dx; ++i)
            QTest::mouseMove(feld, start + QPoint(i, 0));
        QTest::mouseRelease(feld, Qt::LeftButton, {}, start + QPoint(dx, 0));
    }
    // Opens the sheet from the main button, draws and takes it over.
    bool unterschreiben(int dx = 100)
    {
        if (!fenster().klicken(QStringLiteral("pdf-werkzeug-haupt")))
            return false;
        if (!QTest::qWaitFor([this] { return blatt() != nullptr; }, echteGrenzeMs))
            return false;
        malen(dx);
        if (!Fenster(blatt()).klicken(QStringLiteral("pdf-werkzeug-blatt-uebernehmen")))
            return false;
        return QTest::qWaitFor([this] { return m_nav->current() == m_screen && s()->unterschriftDa(); }, echteGrenzeMs);
    }
    bool mitDokument(int seiten = 3)
    {
        return waehlen(datei(QStringLiteral("Vertrag.PDF"), testPdf(seiten)))
               && QTest::qWaitFor([this] { return m_screen->dokument() != nullptr; }, echteGrenzeMs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }
    void init()
    {
        themaSetzen(false);
        m_uhr = std::make_unique<FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        serverAuf(m_server->basis());
        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        m_wahl = std::make_shared<FakeDateiwahl>();
        Plattform::setze<Dateiwahl>(m_wahl);
        m_dialog = std::make_shared<FakeSpeicherdialog>();
        Plattform::setze<Speicherdialog>(m_dialog);
        auto orte = std::make_shared<FakeBekannteOrdner>();
        orte->temporaerPfad = m_dir->filePath(QStringLiteral("tmp"));
        QDir().mkpath(orte->temporaerPfad);
        Plattform::setze<BekannteOrdner>(orte);
        m_viewer = std::make_shared<FakeFileViewer>();
        Dienste::setze<FileViewer>(m_viewer);
        m_breaker = std::make_unique<CircuitBreaker>(QStringLiteral("test"));
        m_geraete = std::make_unique<DeviceKeyService>();
        m_api = std::make_shared<ApiService>(nullptr, m_breaker.get(), m_geraete.get());
        Dienste::setze<ApiService>(m_api);
        const StandinDaten::Sitzung& sitzung = m_server->daten().neueSitzung(QStringLiteral("M10001"), QString());
        abwarten(m_api->saveTokens(sitzung.zugang, sitzung.erneuerung, QStringLiteral("M10001")));
        m_nav = std::make_unique<Navigator>();
        // A4 in a box 400 wide: the page area is 424 wide with its padding.
        m_nav->resize(424, 900);
        m_nav->setRoot(new QWidget);
        m_screen = new PdfWerkzeugScreen(new PdfWerkzeugSteuerung(m_api.get()));
        m_nav->push(m_screen);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }
    void cleanup()
    {
        m_nav.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Dienste::zuruecksetzen();
        m_api.reset();
        m_geraete.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
        serverAuf({});
        Plattform::zuruecksetzen();
    }

    void unterschriebenerName_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("name");
        QTest::newRow("windows path, upper case")
            << QStringLiteral("C:\\Dokumente\\Vertrag.PDF") << QStringLiteral("Vertrag_unterschrieben.pdf");
        QTest::newRow("two endings") << QStringLiteral("/home/a/scan.pdf.pdf")
                                     << QStringLiteral("scan.pdf_unterschrieben.pdf");
        QTest::newRow("no ending") << QStringLiteral("brief") << QStringLiteral("brief_unterschrieben.pdf");
        QTest::newRow("shorter than the ending") << QStringLiteral("ab") << QStringLiteral("ab_unterschrieben.pdf");
    }
    void unterschriebenerName()
    {
        QFETCH(QString, pfad);
        QFETCH(QString, name);
        QCOMPARE(PdfWerkzeugSteuerung::unterschriebenName(pfad), name);
    }

    void einstiegUndGrenze()
    {
        QVERIFY(fenster().sichtbar(QStringLiteral("pdf-werkzeug-einstieg")));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("pdf-werkzeug-keine-datei"))),
                 QStringLiteral("Noch kein Dokument gew\u00e4hlt."));
        QVERIFY(fenster().sichtbar(QStringLiteral("pdf-werkzeug-hinweis")));
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("pdfwerkzeug-einstieg-dunkel.png")
                                              : QStringLiteral("pdfwerkzeug-einstieg-hell.png"));
        }
        // Exactly 20 MiB opens.
        QVERIFY(waehlen(datei(QStringLiteral("gross.pdf"), testPdf(2, PdfWerkzeugSteuerung::hoechstBytes))));
        QTRY_VERIFY(m_screen->dokument());
        QCOMPARE(QFileInfo(*s()->pfad()).size(), PdfWerkzeugSteuerung::hoechstBytes);
        QVERIFY(fenster().sichtbar(QStringLiteral("pdf-werkzeug-werkbank")));
        QVERIFY(fenster().klicken(QStringLiteral("pdf-werkzeug-seite-vor")));
        QCOMPARE(s()->seite(), 2);
        QVERIFY(unterschreiben());
        PdfSeiten* vorher = m_screen->dokument();
        const QString pfadVorher = *s()->pfad();
        // One byte more is refused; document, page and signature stay.
        QVERIFY(waehlen(datei(QStringLiteral("zu-gross.pdf"), testPdf(1, PdfWerkzeugSteuerung::hoechstBytes + 1)),
                        QStringLiteral("pdf-werkzeug-fuss-waehlen")));
        QTRY_COMPARE(snackText(), QStringLiteral("Das Dokument ist zu gro\u00df (h\u00f6chstens 20 MB)."));
        QCOMPARE(m_screen->dokument(), vorher);
        QCOMPARE(*s()->pfad(), pfadVorher);
        QCOMPARE(s()->seite(), 2);
        QVERIFY(s()->unterschriftDa());
    }

    void kaputtesPdfBehaeltDasAlte()
    {
        QVERIFY(mitDokument());
        QVERIFY(unterschreiben());
        PdfSeiten* vorher = m_screen->dokument();
        QVERIFY(waehlen(datei(QStringLiteral("kaputt.pdf"), "kein pdf"), QStringLiteral("pdf-werkzeug-fuss-waehlen")));
        QTRY_COMPARE(snackText(), QStringLiteral("Dieses PDF lie\u00df sich nicht \u00f6ffnen."));
        QCOMPARE(m_screen->dokument(), vorher);
        // Shown on page 1 and without a signature now.
        QCOMPARE(s()->seite(), 1);
        QVERIFY(!s()->unterschriftDa());
        QVERIFY(!s()->oeffnet());
    }

    // Without the PDF module the member hears that the PDF could not be opened, as for a broken one.
    void ohnePdfModul()
    {
        s()->setOeffner(pdf::ohneOeffner(QStringLiteral("libnorvana_pdf.so: not there")));
        QVERIFY(waehlen(datei(QStringLiteral("Vertrag.pdf"), testPdf(2))));
        QTRY_COMPARE(snackText(), QStringLiteral("Dieses PDF lie\u00df sich nicht \u00f6ffnen."));
        QVERIFY(!m_screen->dokument());
        QVERIFY(!s()->oeffnet());
    }

    void platzieren()
    {
        QCOMPARE(s()->hoeheAnteil(), 0.1);
        QVERIFY(mitDokument());
        QVERIFY(unterschreiben());
        // Placement as for a 100-pixel stroke, then for one three times as wide as high.
        PdfStrich strich = *s()->strich();
        strich.verhaeltnis = 3.0;
        s()->strichSetzen(strich);
        QTRY_COMPARE(s()->seitenGroesse(), QSizeF(400, 566));
        QWidget* feld = fenster().finde(QStringLiteral("pdf-werkzeug-unterschrift"));
        QCOMPARE(s()->breite() * s()->seitenGroesse().width(), 140.0);
        QVERIFY(qAbs(s()->breite() * 400 / s()->verhaeltnis() - 46.67) < 0.005);
        QCOMPARE(feld->geometry().topLeft(), QPoint(40, 425));
        QCOMPARE(feld->width(), 140);
        QVERIFY(qAbs(feld->height() - 46.67) < 1);
        QCOMPARE(QString::number(s()->hoeheAnteil(), 'f', 6), QStringLiteral("0.082450"));
        QVERIFY(allesBenannt(m_nav.get()));
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("pdfwerkzeug-werkbank-dunkel.png")
                                              : QStringLiteral("pdfwerkzeug-werkbank-hell.png"));
        }

        // Dragging stops at every edge.
        QWidget* griff = fenster().finde(QStringLiteral("pdf-werkzeug-griff"));
        auto ziehen = [](QWidget* w, QPoint weg) {
            const QPoint mitte = w->rect().center();
            QTest::mousePress(w, Qt::LeftButton, {}, mitte);
            QTest::mouseMove(w, mitte + weg);
            QTest::mouseRelease(w, Qt::LeftButton, {}, mitte + weg);
        };
        ziehen(feld, QPoint(-1000, -1000));
        QCOMPARE(s()->x(), 0.0);
        QCOMPARE(s()->y(), 0.0);
        ziehen(feld, QPoint(2000, 2000));
        QCOMPARE(s()->x(), 1.0 - s()->breite());
        QCOMPARE(s()->y(), 1.0 - s()->hoeheAnteil());
        // The handle: never under 8 % nor past the right edge; it does not move the field.
        ziehen(griff, QPoint(-1000, 300));
        QCOMPARE(s()->breite(), 0.08);
        const double y = s()->y();
        ziehen(feld, QPoint(-100, 0));
        const double x = s()->x();
        ziehen(griff, QPoint(5000, 0));
        QCOMPARE(s()->breite(), 1.0 - x);
        QCOMPARE(s()->x(), x);
        QCOMPARE(s()->y(), y);

        // A new drawing goes back to the start; a dismissed sheet keeps the old one.
        QVERIFY(fenster().klicken(QStringLiteral("pdf-werkzeug-neu-malen")));
        QTRY_VERIFY(blatt());
        malen(0);
        QVERIFY(Fenster(blatt()).klicken(QStringLiteral("pdf-werkzeug-blatt-uebernehmen")));
        QTRY_COMPARE(m_nav->current(), m_screen.data());
        QCOMPARE(s()->x(), 0.1);
        QCOMPARE(s()->y(), 0.75);
        QCOMPARE(s()->breite(), 0.35);
        QCOMPARE(s()->verhaeltnis(), 1.0);
        ziehen(feld, QPoint(30, -40));
        const double xAlt = s()->x();
        QVERIFY(fenster().klicken(QStringLiteral("pdf-werkzeug-neu-malen")));
        QTRY_VERIFY(blatt());
        malen(50);
        QVERIFY(Fenster(blatt()).klicken(QStringLiteral("pdf-werkzeug-blatt-abbrechen")));
        QTRY_COMPARE(m_nav->current(), m_screen.data());
        QCOMPARE(s()->x(), xAlt);
        QCOMPARE(s()->verhaeltnis(), 1.0);
    }

    void blattErgebnis()
    {
        QVERIFY(mitDokument());
        QVERIFY(fenster().klicken(QStringLiteral("pdf-werkzeug-haupt")));
        QTRY_VERIFY(blatt());
        Fenster f(blatt());
        QVERIFY(!f.finde(QStringLiteral("pdf-werkzeug-blatt-uebernehmen"))->isEnabled());
        malen(100);
        QVERIFY(f.finde(QStringLiteral("pdf-werkzeug-blatt-uebernehmen"))->isEnabled());
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("pdfwerkzeug-blatt-dunkel.png")
                                              : QStringLiteral("pdfwerkzeug-blatt-hell.png"));
        }
        QCOMPARE(blatt()->feld()->zeichnung().groesse(), std::optional<QSize>(QSize(106, 6)));
        QVERIFY(f.klicken(QStringLiteral("pdf-werkzeug-blatt-nochmal")));
        QVERIFY(!f.finde(QStringLiteral("pdf-werkzeug-blatt-uebernehmen"))->isEnabled());
        malen(0);
        QVERIFY(f.klicken(QStringLiteral("pdf-werkzeug-blatt-uebernehmen")));
        QTRY_VERIFY(s()->unterschriftDa());
        const PdfStrich& strich = *s()->strich();
        QCOMPARE(strich.verhaeltnis, 1.0);
        QVERIFY(strich.svg.contains(QStringLiteral("<circle cx=\"3.00\" cy=\"3.00\"")));
        QImage bild;
        QVERIFY(bild.loadFromData(strich.png, "PNG"));
        QCOMPARE(bild.size(), QSize(6, 6));
        QCOMPARE(bild.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(bild.pixelColor(5, 5).alpha(), 0);
        QCOMPARE(bild.pixelColor(5, 0).alpha(), 0);
        QVERIFY(bild.pixelColor(3, 3).alpha() > 128);
        QCOMPARE(bild.pixelColor(3, 3).rgb() & 0xFFFFFF, 0u);
    }

    void einsetzenSendet()
    {
        QVERIFY(mitDokument());
        QVERIFY(unterschreiben());
        QTRY_COMPARE(s()->seitenGroesse(), QSizeF(400, 566));
        PdfStrich strich = *s()->strich();
        strich.verhaeltnis = 3.0;
        s()->strichSetzen(strich);
        QVERIFY(fenster().klicken(QStringLiteral("pdf-werkzeug-seite-vor")));
        QVERIFY(fenster().klicken(QStringLiteral("pdf-werkzeug-seite-vor")));
        QVERIFY(!fenster().finde(QStringLiteral("pdf-werkzeug-seite-vor"))->isEnabled());
        QVERIFY(fenster().klicken(QStringLiteral("pdf-werkzeug-seite-zurueck")));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("pdf-werkzeug-seite-von"))),
                 QStringLiteral("Seite 2 von 3"));
        QVERIFY(fenster().klicken(QStringLiteral("pdf-werkzeug-mit-datum")));
        QVERIFY(s()->mitDatum());
        m_dialog->ordner = m_dir->filePath(QStringLiteral("ziel"));
        QDir().mkpath(m_dialog->ordner);
        QVERIFY(fenster().klicken(QStringLiteral("pdf-werkzeug-haupt")));
        // While it runs: the main button, "Neu malen" and the choose button wait; the page may turn.
        QVERIFY(s()->laeuft());
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("pdf-werkzeug-haupt"))),
                 QStringLiteral("Das Dokument wird gesetzt \u2026"));
        QVERIFY(!fenster().finde(QStringLiteral("pdf-werkzeug-haupt"))->isEnabled());
        QVERIFY(!fenster().finde(QStringLiteral("pdf-werkzeug-neu-malen"))->isEnabled());
        QVERIFY(!fenster().finde(QStringLiteral("pdf-werkzeug-fuss-waehlen"))->isEnabled());
        bildSpeichern(m_nav.get(), QStringLiteral("pdfwerkzeug-laeuft-hell.png"));
        QVERIFY(fenster().klicken(QStringLiteral("pdf-werkzeug-seite-vor")));
        QTRY_VERIFY_WITH_TIMEOUT(!s()->laeuft(), echteGrenzeMs);
        const std::optional<PdfWerkzeugEndpunkte::Auftrag>& auftrag = m_server->pdfWerkzeug().letzter();
        QVERIFY(auftrag);
        QCOMPARE(auftrag->datei, testPdf(3));
        QCOMPARE(auftrag->reihenfolge, (QStringList{"unterschrift_svg", "seite", "x", "y", "b", "h", "mit_datum"}));
        QCOMPARE(auftrag->felder.value("unterschrift_svg"), strich.svg);
        QCOMPARE(auftrag->felder.value("seite"), QStringLiteral("2"));
        QCOMPARE(auftrag->felder.value("x"), QStringLiteral("0.100000"));
        QCOMPARE(auftrag->felder.value("y"), QStringLiteral("0.750000"));
        QCOMPARE(auftrag->felder.value("b"), QStringLiteral("0.350000"));
        QCOMPARE(auftrag->felder.value("h"), QStringLiteral("0.082450"));
        QCOMPARE(auftrag->felder.value("mit_datum"), QStringLiteral("1"));
        // Saved through the dialog under the PDF's own name.
        QTRY_COMPARE(m_dialog->aufrufe.size(), 1);
        QCOMPARE(m_dialog->aufrufe.first().vorschlag, QStringLiteral("Vertrag_unterschrieben.pdf"));
        QCOMPARE(m_dialog->aufrufe.first().start, Startordner::downloads);
        QCOMPARE(m_wahl->ordner().value(0), Startordner::dokumente);
        QVERIFY(m_dialog->aufrufe.first().bytes.startsWith("%PDF"));
        // The original's pages and text are still there, the date (today on the clock) on the signed page only.
        const QByteArray gespeichert = m_dialog->aufrufe.first().bytes;
        for (int seite = 1; seite <= 3; ++seite) {
            const QString text = pdfText(gespeichert, seite);
            QVERIFY2(text.contains(QStringLiteral("Vertragsseite %1").arg(seite)), qPrintable(text));
            QCOMPARE(text.contains(QStringLiteral("02.03.2026")), seite == 2);
        }
        QTRY_COMPARE(snackText(), QStringLiteral("Fertig. Das unterschriebene Dokument ist gespeichert."));
        QVERIFY(s()->unterschriftDa());
    }

    // The stand-in signs like the server: the original's text stays, the signature is set into
    // the chosen page where asked, the date under it only when asked.
    void signiertBehaeltText_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::newRow("with the date") << QStringLiteral("02.03.2026");
        QTest::newRow("without") << QString();
    }
    void signiertBehaeltText()
    {
        QFETCH(QString, datum);
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 30\">"
                               "<rect x=\"0\" y=\"0\" width=\"100\" height=\"30\" fill=\"#ff0000\"/></svg>";
        const QByteArray signiert =
            PdfWerkzeugEndpunkte::unterschreiben(testPdf(2), 1, svg, QRectF(0.5, 0.5, 0.25, 0.1), datum);
        QVERIFY(signiert.startsWith("%PDF"));
        QVERIFY2(pdfText(signiert, 1).contains(QStringLiteral("Vertragsseite 1")), qPrintable(pdfText(signiert, 1)));
        QVERIFY(pdfText(signiert, 2).contains(QStringLiteral("Vertragsseite 2")));
        QCOMPARE(pdfText(signiert, 1).contains(QStringLiteral("02.03.2026")), !datum.isEmpty());
        // The signature where it was placed, the bar of the original page where it was.
        QBuffer puffer;
        puffer.setData(signiert);
        puffer.open(QIODevice::ReadOnly);
        QPdfDocument dok;
        dok.load(&puffer);
        QCOMPARE(dok.pageCount(), 2);
        QCOMPARE(dok.pagePointSize(0), QSizeF(595, 842));
        const QImage seite = dok.render(0, QSize(595, 842));
        seite.save(bildPfad(datum.isEmpty() ? QStringLiteral("pdfwerkzeug-signiert.png")
                                            : QStringLiteral("pdfwerkzeug-signiert-datum.png")));
        QCOMPARE(seite.pixelColor(370, 463).rgb(), QColor(255, 0, 0).rgb());
        QCOMPARE(seite.pixelColor(100, 842 - 715).rgb(), QColor::fromRgbF(0.2f, 0.4f, 0.8f).rgb());
        // Nothing drawn beside it (the page's own ground is transparent in the rendering).
        QCOMPARE(seite.pixelColor(100, 440).alpha(), 0);
        // Nothing to sign in: the page is not there.
        QVERIFY(PdfWerkzeugEndpunkte::unterschreiben(testPdf(2), 3, svg, QRectF(0.5, 0.5, 0.25, 0.1)).isEmpty());
        QVERIFY(PdfWerkzeugEndpunkte::unterschreiben("kein pdf", 1, svg, QRectF(0.5, 0.5, 0.25, 0.1)).isEmpty());
    }

    void fehlerBehaeltUnterschrift_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("server message") << QStringLiteral("Die Seite gibt es nicht.")
                                        << QStringLiteral("Die Seite gibt es nicht.");
        QTest::newRow("no message") << QString()
                                    << QStringLiteral("Das hat nicht geklappt. Bitte noch einmal versuchen.");
    }
    void fehlerBehaeltUnterschrift()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, gezeigt);
        QVERIFY(mitDokument());
        QVERIFY(unterschreiben());
        if (meldung.isEmpty())
            m_server.reset(); // nobody answers
        else
            m_server->pdfWerkzeug().naechsteAblehnen(meldung);
        const double x = s()->x();
        QVERIFY(fenster().klicken(QStringLiteral("pdf-werkzeug-haupt")));
        QTRY_VERIFY_WITH_TIMEOUT(!s()->laeuft(), echteGrenzeMs);
        QTRY_COMPARE(snackText(), gezeigt);
        QVERIFY(s()->unterschriftDa());
        QCOMPARE(s()->x(), x);
        QVERIFY(m_dialog->aufrufe.isEmpty());
        QVERIFY(fenster().finde(QStringLiteral("pdf-werkzeug-haupt"))->isEnabled());
    }

    void speichernUndAnsehen()
    {
        QVERIFY(mitDokument());
        QVERIFY(unterschreiben());
        QVERIFY(fenster().klicken(QStringLiteral("pdf-werkzeug-haupt")));
        // The dialog is cancelled: the bar stays and saves again with the same bytes.
        QTRY_COMPARE(snackText(), QStringLiteral("Nicht gespeichert. Das unterschriebene Dokument ist noch da."));
        bildSpeichern(m_nav.get(), QStringLiteral("pdfwerkzeug-nicht-gespeichert-hell.png"));
        m_uhr->vorspulen(60000);
        QCoreApplication::processEvents();
        QCOMPARE(snackText(), QStringLiteral("Nicht gespeichert. Das unterschriebene Dokument ist noch da."));
        m_dialog->ordner = m_dir->filePath(QStringLiteral("ziel"));
        QDir().mkpath(m_dialog->ordner);
        QVERIFY(fenster().klicken(QStringLiteral("snackbar-aktion")));
        QTRY_COMPARE(m_dialog->aufrufe.size(), 2);
        QCOMPARE(m_dialog->aufrufe.at(1).bytes, m_dialog->aufrufe.at(0).bytes);
        QCOMPARE(m_server->pdfWerkzeug().anzahl(), 1);
        QTRY_COMPARE(snackText(), QStringLiteral("Fertig. Das unterschriebene Dokument ist gespeichert."));
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("pdfwerkzeug-fertig-dunkel.png")
                                              : QStringLiteral("pdfwerkzeug-fertig-hell.png"));
        }
        m_uhr->vorspulen(60000);
        QCoreApplication::processEvents();
        QCOMPARE(snackText(), QStringLiteral("Fertig. Das unterschriebene Dokument ist gespeichert."));
        // "Öffnen": a copy in the screen's own folder goes to the viewer.
        QVERIFY(fenster().klicken(QStringLiteral("snackbar-aktion")));
        QTRY_COMPARE(m_viewer->aufrufe().size(), 1);
        const FakeFileViewer::Aufruf& gezeigt = m_viewer->aufrufe().first();
        QCOMPARE(gezeigt.dateiname, QStringLiteral("Vertrag_unterschrieben.pdf"));
        QCOMPARE(gezeigt.inhalt, m_dialog->aufrufe.at(1).bytes);
        const QString ordner = s()->ansichtOrdner();
        QCOMPARE(QFileInfo(gezeigt.datei).absolutePath(), ordner);
        QVERIFY(ordner.startsWith(m_dir->filePath(QStringLiteral("tmp"))));
        QCOMPARE(QFile::permissions(ordner) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());
        // Closing the screen removes exactly that folder.
        const QString daneben = datei(QStringLiteral("tmp/fremd.txt"), "bleibt");
        QVERIFY(fenster().klicken(QStringLiteral("appbar-zurueck")));
        QTRY_VERIFY(!m_screen);
        QVERIFY(!QFileInfo::exists(ordner));
        QVERIFY(QFileInfo::exists(daneben));
    }

    void ansichtBleibtImOrdner()
    {
        PdfWerkzeugSteuerung st(m_api.get());
        const QString pfad = st.ansichtSchreiben("eins", QStringLiteral("../../weg.pdf"));
        QCOMPARE(QFileInfo(pfad).absolutePath(), st.ansichtOrdner());
        const QString zweiter = st.ansichtSchreiben("zwei", QStringLiteral("../../weg.pdf"));
        QCOMPARE(zweiter, pfad);
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("zwei"));
    }

    void schliessenKnopf()
    {
        // A bar with an action has a close control; the next bar waits behind it.
        SnackBarHost* host = m_nav->snackBars();
        bool getan = false;
        host->zeigen(
            {.text = QStringLiteral("eins"), .aktionText = QStringLiteral("Los"), .aktion = [&] { getan = true; }});
        host->zeigen({.text = QStringLiteral("zwei"), .dauerMs = 4000});
        m_uhr->vorspulen(60000);
        QCoreApplication::processEvents();
        QCOMPARE(snackText(), QStringLiteral("eins"));
        QVERIFY(fenster().klicken(QStringLiteral("snackbar-schliessen")));
        QTRY_COMPARE(snackText(), QStringLiteral("zwei"));
        QVERIFY(!getan);
        // A bar without an action leaves by itself and has no close control.
        QVERIFY(!host->aktuelle()->findChild<QWidget*>(QStringLiteral("snackbar-schliessen")));
    }
};

QTEST_MAIN(TestPdfWerkzeugScreen)
#include "test_pdfwerkzeugscreen.moc"
