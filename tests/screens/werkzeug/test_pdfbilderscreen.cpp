#include "Abwarten.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "FakeDateiwahl.h"
#include "FakeOrdnerwahl.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "LogMitschrift.h"
#include "l10n/AppLocalizations.h"
#include "screens/werkzeug/PdfBilderScreen.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "services/werkzeuge/PdfBilderSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Fortschrittsbalken.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SegmentKnoepfe.h"
#include "toolkit/SnackBarHost.h"
#include "utils/AppColors.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <qcorosignal.h>

using namespace norvana;
using namespace norvana::test;

namespace {

// A PDF of pages of that size (PDF units), each with a blue bar lower down
// on the page the further on it is.
QByteArray testPdf(int seiten, int breite = 595, int hoehe = 842)
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> lage;
    auto objekt = [&](const QByteArray& inhalt) {
        lage << pdf.size();
        pdf += QByteArray::number(lage.size()) + " 0 obj\n" + inhalt + "\nendobj\n";
    };
    QByteArray kinder;
    for (int i = 0; i < seiten; ++i)
        kinder += QByteArray::number(3 + 2 * i) + " 0 R ";
    objekt("<< /Type /Catalog /Pages 2 0 R >>");
    objekt("<< /Type /Pages /Kids [" + kinder + "] /Count " + QByteArray::number(seiten) + " >>");
    for (int i = 0; i < seiten; ++i) {
        objekt("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(breite) + " "
               + QByteArray::number(hoehe) + "] /Contents " + QByteArray::number(4 + 2 * i) + " 0 R >>");
        const QByteArray strich = "0.2 0.4 0.8 rg 60 " + QByteArray::number(hoehe - 100 - 20 * i) + " 300 30 re f";
        objekt("<< /Length " + QByteArray::number(strich.size()) + " >>\nstream\n" + strich + "\nendstream");
    }
    QByteArray s = "xref\n0 " + QByteArray::number(lage.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype l : lage)
        s += QByteArray::number(l).rightJustified(10, '0') + " 00000 n \n";
    const qsizetype xref = pdf.size();
    return pdf + s + "trailer\n<< /Size " + QByteArray::number(lage.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
}

// A folder picker that answers when the test opens its gate.
class TorPdfbilderscreen : public QObject
{
    Q_OBJECT
signals:
    void offen();
};

class WartendeOrdnerwahl final : public Ordnerwahl
{
public:
    QString antwort;
    TorPdfbilderscreen gate;
    QCoro::Task<QString> ordnerWaehlen(QString, Startordner) override
    {
        auto warten = qCoro(&gate, &TorPdfbilderscreen::offen);
        co_await warten;
        co_return antwort;
    }
};

QStringList dateien(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestPdfBilderScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeUhr> m_uhr;
    std::shared_ptr<FakeDateiwahl> m_wahl;
    std::shared_ptr<FakeOrdnerwahl> m_ordnerwahl;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_scans;
    std::unique_ptr<Navigator> m_nav;
    QPointer<PdfBilderScreen> m_screen;

    PdfBilderSteuerung* s() const { return m_screen->steuerung(); }
    Fenster fenster() const { return Fenster(m_nav.get()); }
    QString snackText() const { return m_nav->snackBars()->aktuellerText(); }
    QColor snackFarbe() const
    {
        QWidget* bar = m_nav->snackBars()->aktuelle();
        return bar ? bar->grab().toImage().pixelColor(8, bar->height() / 2) : QColor();
    }
    QString datei(const QString& name, const QByteArray& bytes) const
    {
        const QString pfad = m_dir->filePath(name);
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return pfad;
    }
    // Through the entry's button, or the workbench's once a PDF is open.
    bool waehlen(const QString& pfad)
    {
        m_wahl->setzeAntwort({pfad});
        return fenster().klicken(s()->dokument() ? QStringLiteral("pdf-bilder-neu-waehlen")
                                                 : QStringLiteral("pdf-bilder-waehlen"));
    }
    bool mitDokument(int seiten, const QString& name = QStringLiteral("bericht.pdf"), int breite = 595, int hoehe = 842)
    {
        return waehlen(datei(name, testPdf(seiten, breite, hoehe))) && s()->dokument() != nullptr;
    }
    bool laufEnde()
    {
        return QTest::qWaitFor([this] { return !m_screen || !s()->laeuft(); }, echteGrenzeMs);
    }
    // Runs f once, the first time the page in work is n.
    void beiSeite(int n, std::function<void()> f)
    {
        auto getan = std::make_shared<bool>(false);
        connect(s(), &PdfBilderSteuerung::geaendert, this, [this, n, f, getan] {
            if (!*getan && m_screen && s()->inArbeit() == n) {
                *getan = true;
                f();
            }
        });
    }
    // The snack bar is shown for exactly ms on the program clock.
    void bleibt(qint64 ms)
    {
        const QString text = snackText();
        QVERIFY(!text.isEmpty());
        m_uhr->vorspulen(ms - 50);
        QCoreApplication::processEvents();
        QCOMPARE(snackText(), text);
        m_uhr->vorspulen(100);
        QTRY_COMPARE(snackText(), QString());
    }

private slots:
    void initTestCase()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }
    void init()
    {
        themaSetzen(false);
        m_uhr = std::make_unique<FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
        m_dir = std::make_unique<QTemporaryDir>();
        m_scans = m_dir->filePath(QStringLiteral("Scans"));
        QDir().mkpath(m_scans);
        m_wahl = std::make_shared<FakeDateiwahl>();
        Plattform::setze<Dateiwahl>(m_wahl);
        m_ordnerwahl = std::make_shared<FakeOrdnerwahl>();
        m_ordnerwahl->antwort = m_scans;
        Plattform::setze<Ordnerwahl>(m_ordnerwahl);
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(420, 820);
        m_nav->setRoot(new QWidget);
        m_screen = new PdfBilderScreen;
        m_nav->push(m_screen);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
    }
    void cleanup()
    {
        m_nav.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_uhr.reset();
        Plattform::zuruecksetzen();
    }

    void einstieg()
    {
        LogMitschrift log;
        QVERIFY(fenster().sichtbar(QStringLiteral("pdf-bilder-einstieg")));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("pdf-bilder-keine-datei"))),
                 QStringLiteral("Noch kein Dokument gew\u00e4hlt."));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("pdf-bilder-hinweis-text"))),
                 QStringLiteral("Die Bilder entstehen auf diesem Ger\u00e4t. Das PDF wird nirgendwohin geschickt."));
        QVERIFY(fenster().mitText(QStringLiteral("PDF in Bilder")));
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("pdfbilder-einstieg-dunkel.png")
                                              : QStringLiteral("pdfbilder-einstieg-hell.png"));
        }
        themaSetzen(false);
        // Nothing picked: nothing happens.
        QVERIFY(waehlen(QString()));
        QCOMPARE(m_wahl->gefragt(), QStringList{QStringLiteral("pdf")});
        QCOMPARE(m_wahl->ordner(), QList<Startordner>{Startordner::dokumente});
        QVERIFY(!s()->dokument());
        QVERIFY(snackText().isEmpty());
        // Not a PDF: a red message, and still the entry.
        QVERIFY(waehlen(datei(QStringLiteral("kaputt.pdf"), "kein pdf")));
        QCOMPARE(snackText(), QStringLiteral("Dieses PDF lie\u00df sich nicht \u00f6ffnen."));
        QCOMPARE(snackFarbe(), AppColors::light().error);
        QVERIFY(!s()->dokument());
        QVERIFY(!s()->oeffnet());
        QVERIFY(fenster().finde(QStringLiteral("pdf-bilder-waehlen"))->isEnabled());
        QVERIFY(fenster().sichtbar(QStringLiteral("pdf-bilder-einstieg")));
        QVERIFY(log.zeilen().contains(QStringLiteral("[E] [PDFBILD] PDF \u00f6ffnen: InvalidFileFormat")));
        bleibt(4000);
    }

    void werkbank()
    {
        QVERIFY(mitDokument(1, QStringLiteral("Quartal.PDF")));
        QVERIFY(fenster().sichtbar(QStringLiteral("pdf-bilder-werkbank")));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("pdf-bilder-datei"))), QStringLiteral("Quartal.PDF"));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("pdf-bilder-seiten"))),
                 QStringLiteral("1 Seite \u2192 1 Bild"));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("pdf-bilder-jpg-gleich"))),
                 QStringLiteral(
                     "JPG und JPEG sind dasselbe Bild; nur die Endung des Dateinamens ist anders (.jpg / .jpeg)."));
        QVERIFY(fenster().sichtbar(QStringLiteral("pdf-bilder-werkbank-hinweis")));
        QVERIFY(fenster().sichtbar(QStringLiteral("pdf-bilder-starten")));
        QVERIFY(!fenster().sichtbar(QStringLiteral("pdf-bilder-lauf")));
        QVERIFY(allesBenannt(m_nav.get()));
        QCOMPARE(s()->format(), BildFormat::jpg);
        // Each format segment sets the format.
        for (BildFormat f : {BildFormat::png, BildFormat::jpeg, BildFormat::jpg}) {
            QVERIFY(fenster().klicken(QStringLiteral("pdf-bilder-format-") + endung(f)));
            QCOMPARE(s()->format(), f);
            QCOMPARE(fenster().finde<QPushButton>(QStringLiteral("pdf-bilder-format-") + endung(f))->isChecked(), true);
        }
        // Another PDF from the workbench; a broken one keeps it.
        QVERIFY(waehlen(datei(QStringLiteral("lang.pdf"), testPdf(3))));
        QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("pdf-bilder-seiten"))),
                 QStringLiteral("3 Seiten \u2192 3 Bilder"));
        PdfSeiten* vorher = s()->dokument();
        QVERIFY(waehlen(datei(QStringLiteral("kaputt.pdf"), "%PDF-1.4 kaputt")));
        QCOMPARE(snackText(), QStringLiteral("Dieses PDF lie\u00df sich nicht \u00f6ffnen."));
        QCOMPARE(s()->dokument(), vorher);
        QVERIFY(s()->pfad()->endsWith(QStringLiteral("lang.pdf")));
        // A long name takes two lines at most.
        QVERIFY(
            mitDokument(2, QStringLiteral("Jahresabschluss_2026_mit_allen_Anlagen_und_Belegen_der_Buchhaltung_fuer_den_"
                                          "Vorstand_und_die_Mitgliederversammlung_endgueltige_Fassung.pdf")));
        QWidget* name = fenster().finde(QStringLiteral("pdf-bilder-datei"));
        QVERIFY(name->height() <= 2 * name->fontMetrics().lineSpacing() + 1);
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("pdfbilder-werkbank-dunkel.png")
                                              : QStringLiteral("pdfbilder-werkbank-hell.png"));
        }
        // The folder picker cancelled: no run, no message.
        LogMitschrift log;
        m_ordnerwahl->antwort.clear();
        QVERIFY(fenster().klicken(QStringLiteral("pdf-bilder-starten")));
        QTRY_VERIFY(!s()->ordnerWahl());
        QCOMPARE(m_ordnerwahl->titel, QStringList{QStringLiteral("Ordner f\u00fcr die Bilder ausw\u00e4hlen")});
        QCOMPARE(m_ordnerwahl->ordner, QList<Startordner>{Startordner::bilder});
        QVERIFY(!s()->laeuft());
        QVERIFY(snackText().isEmpty() || snackText().startsWith(QStringLiteral("Dieses PDF")));
        QVERIFY(log.zeilen().filter(QStringLiteral("PDF in Bilder")).isEmpty());
    }

    void anhaltenWaehrendSeiteDrei()
    {
        LogMitschrift log;
        QVERIFY(mitDokument(10));
        bool zurueckVersucht = false;
        bool gesehen = false;
        // Neither the back button nor the system's back leaves during a run.
        beiSeite(2, [&] {
            QTimer::singleShot(0, this, [&] {
                zurueckVersucht = true;
                QVERIFY(fenster().klicken(QStringLiteral("appbar-zurueck")));
                QTest::keyClick(m_screen, Qt::Key_Escape);
                QTest::mouseClick(m_screen, Qt::BackButton);
                QCOMPARE(m_nav->current(), m_screen.data());
            });
        });
        // Page 3 is on its way: the run waits for its encoding while the screen answers.
        beiSeite(3, [&] {
            QTimer::singleShot(0, this, [&] {
                gesehen = true;
                QCOMPARE(dateien(m_scans).size(), 2);
                QCOMPARE(*fenster().finde<Fortschrittsbalken>(QStringLiteral("pdf-bilder-fortschritt"))->wert(), 0.2);
                QCOMPARE(Fenster::text(fenster().finde(QStringLiteral("pdf-bilder-seite-von"))),
                         QStringLiteral("Seite 3 von 10 \u2026"));
                QVERIFY(!fenster().sichtbar(QStringLiteral("pdf-bilder-starten")));
                QVERIFY(!fenster().finde(QStringLiteral("pdf-bilder-neu-waehlen"))->isEnabled());
                QVERIFY(!fenster().finde(QStringLiteral("pdf-bilder-format-png"))->isEnabled());
                bildSpeichern(m_nav.get(), QStringLiteral("pdfbilder-lauf-hell.png"));
                QVERIFY(fenster().klicken(QStringLiteral("pdf-bilder-anhalten")));
                QVERIFY(s()->anhalten());
                QVERIFY(!fenster().finde(QStringLiteral("pdf-bilder-anhalten"))->isEnabled());
            });
        });
        QVERIFY(fenster().klicken(QStringLiteral("pdf-bilder-starten")));
        QVERIFY(laufEnde());
        QVERIFY(zurueckVersucht);
        QVERIFY(gesehen);
        QCOMPARE(m_nav->current(), m_screen.data());
        QCOMPARE(dateien(m_scans), (QStringList{"bericht_01.jpg", "bericht_02.jpg", "bericht_03.jpg"}));
        QCOMPARE(snackText(), QStringLiteral("Angehalten \u2014 3 Bilder liegen schon in \u201eScans\u201c."));
        QVERIFY(
            log.zeilen().contains(QStringLiteral("[I] [PDFBILD] PDF in Bilder: 3 von 10 Seiten (jpg, angehalten)")));
        QVERIFY(fenster().sichtbar(QStringLiteral("pdf-bilder-starten")));
        QVERIFY(fenster().finde(QStringLiteral("pdf-bilder-format-png"))->isEnabled());
        bleibt(4000);
        // Idle again: the system's back closes the screen.
        QTest::keyClick(m_screen, Qt::Key_Escape);
        QTRY_VERIFY(!m_screen);
    }

    void vollerLauf()
    {
        LogMitschrift log;
        QVERIFY(mitDokument(2, QStringLiteral("Quartal.PDF")));
        QVERIFY(fenster().klicken(QStringLiteral("pdf-bilder-format-png")));
        QVERIFY(fenster().klicken(QStringLiteral("pdf-bilder-starten")));
        QVERIFY(laufEnde());
        QCOMPARE(dateien(m_scans), (QStringList{"Quartal_1.png", "Quartal_2.png"}));
        QImage seite;
        QVERIFY(seite.load(QDir(m_scans).filePath(QStringLiteral("Quartal_2.png"))));
        QCOMPARE(seite.size(), QSize(1653, 2339));
        QVERIFY(!seite.hasAlphaChannel());
        // White paper, the page's bar drawn on it.
        QCOMPARE(seite.pixelColor(5, 5), QColor(Qt::white));
        const QColor balken = seite.pixelColor(int(100 * 200 / 72.0), int(105 * 200 / 72.0));
        QVERIFY(balken.blue() > 150 && balken.red() < 100);
        QCOMPARE(snackText(), QStringLiteral("2 Bilder in \u201eScans\u201c gespeichert."));
        QCOMPARE(snackFarbe(), AppColors::light().successSolid);
        QVERIFY(log.zeilen().contains(QStringLiteral("[I] [PDFBILD] PDF in Bilder: 2 von 2 Seiten (png)")));
        for (bool dunkel : {false, true}) {
            themaSetzen(dunkel);
            bildSpeichern(m_nav.get(), dunkel ? QStringLiteral("pdfbilder-fertig-dunkel.png")
                                              : QStringLiteral("pdfbilder-fertig-hell.png"));
        }
        bleibt(8000);
        // One page: the singular; a page the size of a poster is capped at 4096.
        QVERIFY(mitDokument(1, QStringLiteral("plakat.pdf"), 2000, 1000));
        QVERIFY(fenster().klicken(QStringLiteral("pdf-bilder-starten")));
        QVERIFY(laufEnde());
        QTRY_COMPARE(snackText(), QStringLiteral("1 Bild in \u201eScans\u201c gespeichert."));
        QVERIFY(seite.load(QDir(m_scans).filePath(QStringLiteral("plakat_1.png"))));
        QCOMPARE(seite.size(), QSize(4096, 2048));
    }

    void anhaltenVorDemStart()
    {
        QVERIFY(mitDokument(3));
        // "Anhalten" as the run begins: not even page 1 is made.
        beiSeite(1, [this] { QVERIFY(fenster().klicken(QStringLiteral("pdf-bilder-anhalten"))); });
        QVERIFY(fenster().klicken(QStringLiteral("pdf-bilder-starten")));
        QVERIFY(laufEnde());
        QVERIFY(dateien(m_scans).isEmpty());
        QCOMPARE(snackText(), QStringLiteral("Angehalten \u2014 es wurde kein Bild gespeichert."));
        bleibt(4000);
    }

    void ordnerNimmtNichts()
    {
        LogMitschrift log;
        QVERIFY(mitDokument(2));
        m_ordnerwahl->antwort = m_dir->filePath(QStringLiteral("gibt-es-nicht"));
        QVERIFY(fenster().klicken(QStringLiteral("pdf-bilder-starten")));
        QVERIFY(laufEnde());
        QCOMPARE(snackText(),
                 QStringLiteral(
                     "In diesen Ordner lie\u00df sich nicht schreiben. Bitte einen anderen Ordner ausw\u00e4hlen."));
        QCOMPARE(snackFarbe(), AppColors::light().error);
        QVERIFY(log.zeilen().contains(QStringLiteral("[W] [PDFBILD] PDF in Bilder: abgebrochen (Fehler)")));
        bildSpeichern(m_nav.get(), QStringLiteral("pdfbilder-fehler-hell.png"));
        bleibt(4000);
    }

    void schliessenWaehrendDesLaufs()
    {
        LogMitschrift log;
        QVERIFY(mitDokument(10));
        QPointer<PdfBilderSteuerung> steuerung = s();
        // The program takes the screen away during page 2.
        beiSeite(2, [this] { QTimer::singleShot(0, m_nav.get(), [this] { m_nav->pop(); }); });
        QVERIFY(fenster().klicken(QStringLiteral("pdf-bilder-starten")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen, echteGrenzeMs);
        // It finishes the page in work, then releases the document and itself.
        QTRY_VERIFY_WITH_TIMEOUT(!steuerung, echteGrenzeMs);
        QCOMPARE(dateien(m_scans).size(), 2);
        QVERIFY(
            log.zeilen().contains(QStringLiteral("[I] [PDFBILD] PDF in Bilder: 2 von 10 Seiten (jpg, angehalten)")));
        QVERIFY(snackText().isEmpty());
    }

    void schliessenWaehrendDerOrdnerwahl()
    {
        auto wartend = std::make_shared<WartendeOrdnerwahl>();
        wartend->antwort = m_scans;
        Plattform::setze<Ordnerwahl>(wartend);
        QVERIFY(mitDokument(2));
        QPointer<PdfBilderSteuerung> steuerung = s();
        QVERIFY(fenster().klicken(QStringLiteral("pdf-bilder-starten")));
        QVERIFY(s()->ordnerWahl());
        QVERIFY(!fenster().finde(QStringLiteral("pdf-bilder-starten"))->isEnabled());
        m_nav->pop();
        QTRY_VERIFY(!m_screen);
        // The picker answers after the screen has gone: nothing is written.
        QVERIFY(steuerung);
        emit wartend->gate.offen();
        QTRY_VERIFY(!steuerung);
        QVERIFY(dateien(m_scans).isEmpty());
    }
};

QTEST_MAIN(TestPdfBilderScreen)
#include "test_pdfbilderscreen.moc"
