#include "Abwarten.h"
#include "Bildschirmfoto.h"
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

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileDialog>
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
        Laufend<QString> lauf(wahl->einenWaehlen({QStringLiteral("pdf")}));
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
        Laufend<QStringList> lauf(wahl->mehrereWaehlen({QStringLiteral("pdf"), QStringLiteral("jpg")}));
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
        Laufend<QString> lauf(wahl->speicherortWaehlen(QStringLiteral("bericht.pdf")));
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
        Laufend<QString> lauf(wahl->ordnerWaehlen(QStringLiteral("Zielordner")));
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
        Laufend<std::optional<QString>> lauf(dialog->speichern(QStringLiteral("karte.pdf"), "INHALT"));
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
        Laufend<QString> lauf(wahl->einenWaehlen({QStringLiteral("pdf")}));
        QPointer<QFileDialog> d = wahlDialog();
        QVERIFY(d);
        QCOMPARE(d->parentWidget(), fenster.get());
        fenster.reset();
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), QString());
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
