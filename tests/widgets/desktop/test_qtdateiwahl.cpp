#include "Abwarten.h"
#include "Bildschirmfoto.h"
#include "FakeBekannteOrdner.h"
#include "FakeOrdnerwahl.h"
#include "Fenster.h"
#include "l10n/AppLocalizations.h"
#include "screens/werkzeug/PdfBilderScreen.h"
#include "services/Dienste.h"
#include "services/platform/Dateiwahl.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Ordnerwahl.h"
#include "services/platform/Plattform.h"
#include "services/platform/Speicherdialog.h"
#include "services/werkzeuge/PdfBilderSteuerung.h"
#include "toolkit/Animation.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "utils/AppColorsX.h"
#include "widgets/desktop/DateiDialogEnde.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>
#include <QToolButton>

using namespace norvana;
using namespace norvana::test;

Q_DECLARE_METATYPE(norvana::Startordner)

namespace {

// The picker the code under test opened (the widget-based one, offscreen).
QFileDialog* wahlDialog()
{
    QFileDialog* gefunden = nullptr;
    (void)QTest::qWaitFor(
        [&gefunden] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                    gefunden = d;
                    return true;
                }
            return false;
        },
        echteGrenzeMs);
    return gefunden;
}

// Types the names into the dialog's own field, as the member would.
bool wahlEintippen(QFileDialog* d, const QString& ordner, const QString& namen)
{
    auto* feld = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!feld)
        return false;
    d->setDirectory(ordner);
    feld->setText(namen);
    return true;
}

// The dialog's own accept, as its open or save button calls it.
void wahlBestaetigen(QFileDialog* d)
{
    static_cast<QDialog*>(d)->accept();
}

bool wahlDateiSchreiben(const QString& pfad, const QByteArray& bytes)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool wahlPdf(const QString& pfad)
{
    QPdfWriter w(pfad);
    QPainter p(&w);
    p.drawText(QPointF(100, 100), QStringLiteral("Seite"));
    return p.end();
}

// Asks the picker as a screen does; the parameters live in the coroutine's frame.
QCoro::Task<> datumswahlFragen(Datumswahl& wahl, QWidget* kontext, std::optional<QDate>* antwort, bool* fertig)
{
    auto w = wahl.waehlen(kontext, QDate(2001, 5, 17), QDate(1906, 1, 1), QDate(2026, 3, 2),
                          QStringLiteral("Geburtsdatum"), QLocale(QStringLiteral("de")));
    *antwort = co_await w;
    *fertig = true;
}

} // namespace

class TestQtDateiwahl : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

    QString pfad(const QString& name) const { return QDir(m_dir->path()).absoluteFilePath(name); }

    // The dialog is gone once the posted deletions have run.
    static bool weg(const QPointer<QFileDialog>& d)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return d.isNull() || !d->isVisible();
    }

private slots:
    void initTestCase()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(wahlDateiSchreiben(pfad(QStringLiteral("a.pdf")), "a"));
        QVERIFY(wahlDateiSchreiben(pfad(QStringLiteral("b.pdf")), "b"));
        QDir(m_dir->path()).mkdir(QStringLiteral("Scans"));
    }
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Plattform::zuruecksetzen();
        Dienste::zuruecksetzen();
    }

    void einenWaehlen_data()
    {
        QTest::addColumn<bool>("annehmen");
        QTest::newRow("gewählt") << true;
        QTest::newRow("abgebrochen") << false;
    }
    void einenWaehlen()
    {
        QFETCH(bool, annehmen);
        auto wahl = Dateiwahl::standard();
        Laufend<QString> lauf(wahl->einenWaehlen({QStringLiteral("pdf")}, Startordner::dokumente));
        QPointer<QFileDialog> d = wahlDialog();
        QVERIFY(d);
        QCOMPARE(d->fileMode(), QFileDialog::ExistingFile);
        QVERIFY(wahlEintippen(d, m_dir->path(), QStringLiteral("a.pdf")));
        if (annehmen)
            wahlBestaetigen(d);
        else
            d->reject();
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), annehmen ? pfad(QStringLiteral("a.pdf")) : QString());
        QVERIFY(weg(d));
    }

    void mehrereWaehlen()
    {
        auto wahl = Dateiwahl::standard();
        Laufend<QStringList> lauf(
            wahl->mehrereWaehlen({QStringLiteral("pdf"), QStringLiteral("jpg")}, Startordner::bilder));
        QPointer<QFileDialog> d = wahlDialog();
        QVERIFY(d);
        QCOMPARE(d->fileMode(), QFileDialog::ExistingFiles);
        QVERIFY(d->nameFilters().join(QLatin1Char(' ')).contains(QStringLiteral("*.PDF")));
        QVERIFY(wahlEintippen(d, m_dir->path(), QStringLiteral("\"a.pdf\" \"b.pdf\"")));
        wahlBestaetigen(d);
        QVERIFY(lauf.abwarten());
        QStringList erhalten = lauf.wert();
        erhalten.sort();
        QCOMPARE(erhalten, (QStringList{pfad(QStringLiteral("a.pdf")), pfad(QStringLiteral("b.pdf"))}));
        QVERIFY(weg(d));
    }

    void speicherortWaehlen()
    {
        auto wahl = Dateiwahl::standard();
        Laufend<QString> lauf(wahl->speicherortWaehlen(QStringLiteral("bericht.pdf"), Startordner::downloads));
        QPointer<QFileDialog> d = wahlDialog();
        QVERIFY(d);
        QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(wahlEintippen(d, m_dir->path(), QStringLiteral("neu.pdf")));
        wahlBestaetigen(d);
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), pfad(QStringLiteral("neu.pdf")));
    }

    void ordnerWaehlen_data()
    {
        QTest::addColumn<bool>("annehmen");
        QTest::newRow("gewählt") << true;
        QTest::newRow("abgebrochen") << false;
    }
    void ordnerWaehlen()
    {
        QFETCH(bool, annehmen);
        auto wahl = Ordnerwahl::standard();
        Laufend<QString> lauf(wahl->ordnerWaehlen(QStringLiteral("Zielordner"), Startordner::bilder));
        QPointer<QFileDialog> d = wahlDialog();
        QVERIFY(d);
        QCOMPARE(d->fileMode(), QFileDialog::Directory);
        QVERIFY(wahlEintippen(d, m_dir->path(), QStringLiteral("Scans")));
        if (annehmen)
            wahlBestaetigen(d);
        else
            d->reject();
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), annehmen ? pfad(QStringLiteral("Scans")) : QString());
        QVERIFY(weg(d));
    }

    void speichern_data()
    {
        QTest::addColumn<bool>("annehmen");
        QTest::newRow("gespeichert") << true;
        QTest::newRow("abgebrochen") << false;
    }
    void speichern()
    {
        QFETCH(bool, annehmen);
        auto dialog = Speicherdialog::standard();
        Laufend<std::optional<QString>> lauf(
            dialog->speichern(QStringLiteral("karte.pdf"), "INHALT", Startordner::downloads));
        QPointer<QFileDialog> d = wahlDialog();
        QVERIFY(d);
        QVERIFY(wahlEintippen(d, m_dir->path(), QStringLiteral("karte.pdf")));
        if (annehmen)
            wahlBestaetigen(d);
        else
            d->reject();
        QVERIFY(lauf.abwarten());
        QVERIFY(!lauf.fehler());
        QCOMPARE(lauf.wert().has_value(), annehmen);
        QFile f(pfad(QStringLiteral("karte.pdf")));
        QCOMPARE(f.exists(), annehmen);
        if (annehmen) {
            QCOMPARE(*lauf.wert(), pfad(QStringLiteral("karte.pdf")));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("INHALT"));
        }
    }

    // The window the picker belongs to closes first: the wait ends with nothing.
    void fensterGehtVorher()
    {
        auto fenster = std::make_unique<QWidget>();
        fenster->show();
        QApplication::setActiveWindow(fenster.get());
        QVERIFY(QTest::qWaitForWindowActive(fenster.get()));
        auto wahl = Dateiwahl::standard();
        Laufend<QString> lauf(wahl->einenWaehlen({QStringLiteral("pdf")}, Startordner::dokumente));
        QPointer<QFileDialog> d = wahlDialog();
        QVERIFY(d);
        QCOMPARE(d->parentWidget(), fenster.get());
        fenster.reset();
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), QString());
    }

    // Each kind of dialog opens in the folder its flow names (not the working
    // folder), Qt's own at a size that shows its columns.
    void startordner_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<Startordner>("ordner");
        QTest::newRow("one file, documents") << "einen" << Startordner::dokumente;
        QTest::newRow("several files, pictures") << "mehrere" << Startordner::bilder;
        QTest::newRow("save place, downloads") << "speicherort" << Startordner::downloads;
        QTest::newRow("folder, pictures") << "ordner" << Startordner::bilder;
        QTest::newRow("save dialog, downloads") << "speichern" << Startordner::downloads;
        QTest::newRow("pictures missing: documents") << "einen" << Startordner::bilder;
    }
    void startordner()
    {
        QFETCH(QString, art);
        QFETCH(Startordner, ordner);
        auto orte = std::make_shared<FakeBekannteOrdner>();
        QDir wurzel(m_dir->path());
        for (const char* n : {"Bilder", "Dokumente", "Downloads"})
            QVERIFY(wurzel.mkdir(QLatin1String(n)));
        orte->dokumentePfad = pfad(QStringLiteral("Dokumente"));
        orte->downloadsPfad = pfad(QStringLiteral("Downloads"));
        const bool ohneBilder = QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("missing"));
        orte->bilderPfad = ohneBilder ? pfad(QStringLiteral("Fehlt")) : pfad(QStringLiteral("Bilder"));
        Plattform::setze<BekannteOrdner>(orte);
        const QString erwartet = ordner == Startordner::downloads               ? orte->downloadsPfad
                                 : ordner == Startordner::bilder && !ohneBilder ? orte->bilderPfad
                                                                                : orte->dokumentePfad;
        auto dateiwahl = Dateiwahl::standard();
        auto ordnerwahl = Ordnerwahl::standard();
        auto speicher = Speicherdialog::standard();
        std::optional<Laufend<QString>> text;
        std::optional<Laufend<QStringList>> liste;
        std::optional<Laufend<std::optional<QString>>> gespeichert;
        if (art == u"einen")
            text.emplace(dateiwahl->einenWaehlen({QStringLiteral("pdf")}, ordner));
        else if (art == u"mehrere")
            liste.emplace(dateiwahl->mehrereWaehlen({QStringLiteral("jpg")}, ordner));
        else if (art == u"speicherort")
            text.emplace(dateiwahl->speicherortWaehlen(QStringLiteral("a.pdf"), ordner));
        else if (art == u"ordner")
            text.emplace(ordnerwahl->ordnerWaehlen(QStringLiteral("Ziel"), ordner));
        else
            gespeichert.emplace(speicher->speichern(QStringLiteral("a.pdf"), "x", ordner));
        QPointer<QFileDialog> d = wahlDialog();
        QVERIFY(d);
        QCOMPARE(d->directory().absolutePath(), erwartet);
        const QSize schirm = d->screen()->availableSize() * 0.9;
        QCOMPARE(d->size(), dateiDialogGroesse.boundedTo(schirm));
        if (QByteArray(QTest::currentDataTag()).startsWith("one file")) {
            // The list's columns side by side, none cut off.
            auto* liste = d->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(liste);
            d->setViewMode(QFileDialog::Detail);
            QVERIFY(warteschlangeAbarbeiten());
            const QHeaderView* kopf = liste->header();
            int breite = 0;
            for (int i = 0; i < kopf->count(); ++i)
                if (!kopf->isSectionHidden(i))
                    breite += kopf->sectionSize(i);
            QVERIFY(breite <= liste->viewport()->width());
            QVERIFY(bildSpeichern(d, QStringLiteral("dateidialog.png")));
        }
        d->reject();
        if (text)
            QVERIFY(text->abwarten());
        if (liste)
            QVERIFY(liste->abwarten());
        if (gespeichert)
            QVERIFY(gespeichert->abwarten());
        QVERIFY(weg(d));
    }

    // Over a screen's route: the dialog is that route's, not the window's, and
    // goes when the route goes; nothing is picked afterwards.
    void mitDerRoute()
    {
        Navigator nav;
        nav.resize(420, 820);
        nav.setRoot(new QWidget);
        auto* bildschirm = new QWidget;
        nav.push(bildschirm);
        nav.show();
        QApplication::setActiveWindow(&nav);
        QVERIFY(QTest::qWaitForWindowActive(&nav));
        auto wahl = Dateiwahl::standard();
        Laufend<QString> lauf(wahl->einenWaehlen({QStringLiteral("pdf")}, Startordner::dokumente));
        QPointer<QFileDialog> d = wahlDialog();
        QVERIFY(d);
        QCOMPARE(d->parentWidget(), bildschirm);
        QVERIFY(wahlEintippen(d, m_dir->path(), QStringLiteral("a.pdf")));
        QVERIFY(Navigator::schliessen(bildschirm));
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), QString());
        QVERIFY(weg(d));
    }

    // A PDF picked in the real dialog opens in the screen.
    void imScreen()
    {
        QVERIFY(wahlPdf(pfad(QStringLiteral("bericht.pdf"))));
        Plattform::setze<Dateiwahl>(std::shared_ptr<Dateiwahl>(Dateiwahl::standard()));
        Plattform::setze<Ordnerwahl>(std::make_shared<FakeOrdnerwahl>());
        Navigator nav;
        nav.resize(420, 820);
        nav.setRoot(new QWidget);
        QPointer<PdfBilderScreen> screen = new PdfBilderScreen;
        nav.push(screen);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QVERIFY(Fenster(&nav).klicken(QStringLiteral("pdf-bilder-waehlen")));
        QFileDialog* d = wahlDialog();
        QVERIFY(d);
        QVERIFY(wahlEintippen(d, m_dir->path(), QStringLiteral("bericht.pdf")));
        wahlBestaetigen(d);
        QTRY_VERIFY(screen->steuerung()->dokument() != nullptr);
    }

    // The real dialog in the program's look: the title, no week numbers, the
    // weekend in the text colour, the month stepped with the icon font's
    // chevrons; OK answers the marked day, in the given range.
    void aussehenUndWahl_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void aussehenUndWahl()
    {
        QFETCH(bool, dunkel);
        MaterialIcons::laden();
        themaSetzen(dunkel);
        Navigator nav;
        nav.resize(420, 820);
        nav.setRoot(new QWidget);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        auto wahl = Datumswahl::standard();
        std::optional<QDate> antwort;
        bool fertig = false;
        auto t = datumswahlFragen(*wahl, nav.current(), &antwort, &fertig);
        Q_UNUSED(t);
        QTRY_VERIFY(qobject_cast<MaterialDialog*>(nav.current()));
        auto* dialog = qobject_cast<MaterialDialog*>(nav.current());
        QVERIFY(Fenster(dialog).mitText(QStringLiteral("Geburtsdatum")));
        auto* kalender = dialog->findChild<QCalendarWidget*>(QStringLiteral("datumswahl-kalender"));
        QVERIFY(kalender);
        QCOMPARE(kalender->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
        QCOMPARE(kalender->selectedDate(), QDate(2001, 5, 17));
        QCOMPARE(kalender->minimumDate(), QDate(1906, 1, 1));
        QCOMPARE(kalender->maximumDate(), QDate(2026, 3, 2));
        const AppColors& c = AppColorsX::colors(kalender);
        QCOMPARE(kalender->weekdayTextFormat(Qt::Sunday).foreground().color(), c.textPrimary);
        QCOMPARE(kalender->weekdayTextFormat(Qt::Saturday).foreground().color(), c.textPrimary);
        for (const char* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
            auto* k = kalender->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY(k);
            QVERIFY(k->autoRaise());
            QVERIFY(!k->icon().isNull());
        }
        QVERIFY(bildSpeichern(&nav, QStringLiteral("datumswahl-%1.png").arg(dunkel ? "dunkel" : "hell")));
        kalender->setSelectedDate(QDate(2001, 6, 1));
        Knopf* ok = nullptr;
        for (Knopf* k : dialog->findChildren<Knopf*>())
            if (k->text() == AppLocalizations::get().qtOk())
                ok = k;
        QVERIFY(Fenster::klicken(ok));
        QTRY_VERIFY(fertig);
        QCOMPARE(antwort, std::optional(QDate(2001, 6, 1)));
        themaSetzen(false);
    }
};

QTEST_MAIN(TestQtDateiwahl)
#include "test_qtdateiwahl.moc"
