#include "Bildschirmfoto.h"
#include "Fenster.h"
#include "Lesbarkeit.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/platform/Datumswahl.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "utils/AppColorsX.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace norvana;
using namespace norvana::test;

namespace {

// Asks the picker as a screen does; the parameters live in the coroutine's frame.
QCoro::Task<> kalenderFragen(Datumswahl& wahl, QWidget* kontext, QDate anfang, std::optional<QDate>* antwort,
                             bool* fertig)
{
    auto w = wahl.waehlen(kontext, anfang, QDate(1906, 1, 1), QDate(2026, 3, 2), QStringLiteral("Geburtsdatum"),
                          QLocale(QStringLiteral("de")));
    *antwort = co_await w;
    *fertig = true;
}

Knopf* kalenderOk(QWidget* dialog)
{
    for (Knopf* k : dialog->findChildren<Knopf*>())
        if (k->text() == AppLocalizations::get().qtOk())
            return k;
    return nullptr;
}

} // namespace

// The platform date picker: what the member sees is what OK answers.
class TestQtDatumswahl : public QObject
{
    Q_OBJECT

    std::unique_ptr<Navigator> m_nav;
    std::unique_ptr<Datumswahl> m_wahl;
    std::optional<QDate> m_antwort;
    bool m_fertig = false;
    std::optional<QCoro::Task<>> m_frage;

    QCalendarWidget* oeffnen(QDate anfang)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(420, 820);
        m_nav->setRoot(new QWidget);
        m_nav->show();
        if (!QTest::qWaitForWindowExposed(m_nav.get()))
            return nullptr;
        m_wahl = Datumswahl::standard();
        m_frage.emplace(kalenderFragen(*m_wahl, m_nav->current(), anfang, &m_antwort, &m_fertig));
        if (!QTest::qWaitFor([this] { return qobject_cast<MaterialDialog*>(m_nav->current()) != nullptr; }))
            return nullptr;
        return m_nav->current()->findChild<QCalendarWidget*>(QStringLiteral("datumswahl-kalender"));
    }

private slots:
    void initTestCase()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }
    void cleanup()
    {
        m_frage.reset();
        m_nav.reset();
        m_wahl.reset();
        m_antwort.reset();
        m_fertig = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        themaSetzen(false);
        Plattform::zuruecksetzen();
        Dienste::zuruecksetzen();
    }

    // The member types a year into the calendar's year field (and may step the month):
    // OK answers the chosen day and month in that year, the month's last day where the
    // day does not exist there, and never a day outside the range.
    void jahrEintippen_data()
    {
        QTest::addColumn<QDate>("anfang");
        QTest::addColumn<QString>("jahr");
        QTest::addColumn<int>("monateWeiter");
        QTest::addColumn<QDate>("erwartet");
        QTest::newRow("30 Dec 2001 to 2015")
            << QDate(2001, 12, 30) << QStringLiteral("2015") << 0 << QDate(2015, 12, 30);
        QTest::newRow("29 Feb 2004 to 2015") << QDate(2004, 2, 29) << QStringLiteral("2015") << 0 << QDate(2015, 2, 28);
        QTest::newRow("17 May 2001 to 2026, past the last day")
            << QDate(2001, 5, 17) << QStringLiteral("2026") << 0 << QDate(2026, 3, 2);
        QTest::newRow("31 Jan 1990 to 2010, then a month on")
            << QDate(1990, 1, 31) << QStringLiteral("2010") << 1 << QDate(2010, 2, 28);
    }
    void jahrEintippen()
    {
        QFETCH(QDate, anfang);
        QFETCH(QString, jahr);
        QFETCH(int, monateWeiter);
        QFETCH(QDate, erwartet);
        QCalendarWidget* kalender = oeffnen(anfang);
        QVERIFY(kalender);
        QCOMPARE(kalender->selectedDate(), anfang);
        auto* jahrKnopf = kalender->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
        QVERIFY(Fenster::klicken(jahrKnopf));
        auto* feld = kalender->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
        QVERIFY(feld);
        QTRY_VERIFY(feld->isVisible() && feld->hasFocus());
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, jahr);
        QTest::keyClick(feld, Qt::Key_Return);
        QTRY_VERIFY(!feld->isVisible());
        for (int i = 0; i < monateWeiter; ++i)
            QVERIFY(Fenster::klicken(kalender->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"))));
        // The page shows the marked day.
        QCOMPARE(kalender->yearShown(), erwartet.year());
        QCOMPARE(kalender->monthShown(), erwartet.month());
        QCOMPARE(kalender->selectedDate(), erwartet);
        QVERIFY(Fenster::klicken(kalenderOk(m_nav->current())));
        QTRY_VERIFY(m_fertig);
        QCOMPARE(m_antwort, std::optional(erwartet));
    }

    // A year still in its field when OK is pressed by keys counts as the year shown.
    void jahrImFeldBeiOk()
    {
        QCalendarWidget* kalender = oeffnen(QDate(2001, 12, 30));
        QVERIFY(kalender);
        QVERIFY(Fenster::klicken(kalender->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"))));
        auto* feld = kalender->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
        QTRY_VERIFY(feld && feld->hasFocus());
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, QStringLiteral("2015"));
        Knopf* ok = kalenderOk(m_nav->current());
        QVERIFY(ok);
        ok->click();
        QTRY_VERIFY(m_fertig);
        QCOMPARE(m_antwort, std::optional(QDate(2015, 12, 30)));
    }

    // Drawn as a date picker is: the chevrons level with the month and year, the days of the
    // neighbouring months dimmer than the month's own, each still readable on the surface.
    void aussehen_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void aussehen()
    {
        QFETCH(bool, dunkel);
        themaSetzen(dunkel);
        QCalendarWidget* kalender = oeffnen(QDate(2001, 5, 17));
        QVERIFY(kalender);
        QVERIFY(
            bildSpeichern(m_nav.get(), QStringLiteral("datumswahl-kalender-%1.png").arg(dunkel ? "dunkel" : "hell")));
        auto* monat = kalender->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(monat);
        for (const char* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
            auto* k = kalender->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY(k && k->isVisible());
            const QRect r(k->mapTo(kalender, QPoint(0, 0)), k->size());
            const QRect m(monat->mapTo(kalender, QPoint(0, 0)), monat->size());
            QVERIFY2(qAbs(r.center().y() - m.center().y()) <= 2, qPrintable(QStringLiteral("%1 at %2, month at %3")
                                                                                .arg(QLatin1String(name))
                                                                                .arg(r.center().y())
                                                                                .arg(m.center().y())));
        }
        // The month's chevron stands after its name, on its line: ink in the button's last
        // indicator-wide strip, centred on the button's height.
        {
            const QImage knopf = monat->grab().toImage();
            const qreal dpr = knopf.devicePixelRatio();
            const int m = monat->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, monat);
            const QColor grund(knopf.pixel(1, knopf.height() / 2));
            int oben = -1;
            int unten = -1;
            for (int y = 0; y < knopf.height(); ++y)
                for (int x = knopf.width() - int((8 + m) * dpr); x < knopf.width() - int(4 * dpr); ++x)
                    if (kontrast(QColor(knopf.pixel(x, y)), grund) > 2) {
                        oben = oben < 0 ? y : oben;
                        unten = y;
                    }
            QVERIFY2(oben >= 0, "no chevron after the month's name");
            QVERIFY2(qAbs((oben + unten) / 2.0 - knopf.height() / 2.0) <= 3 * dpr,
                     qPrintable(QStringLiteral("chevron %1..%2 in %3").arg(oben).arg(unten).arg(knopf.height())));
        }
        const AppColors& c = AppColorsX::colors(kalender);
        auto* tage = kalender->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(tage);
        const QColor eigene = tage->palette().color(QPalette::Active, QPalette::Text);
        const QColor nachbarn = tage->palette().color(QPalette::Disabled, QPalette::Text);
        QCOMPARE(eigene, c.textPrimary);
        QVERIFY2(kontrast(nachbarn, c.surface) < kontrast(eigene, c.surface) - 1,
                 qPrintable(nachbarn.name() + QLatin1Char(' ') + eigene.name()));
        QVERIFY2(kontrast(nachbarn, c.surface) >= 3.0, qPrintable(nachbarn.name()));
        // The 30 April before May's first row is painted in the neighbours' colour.
        const QImage bild = tage->viewport()->grab().toImage();
        const QModelIndex april = tage->model()->index(1, 0);
        QCOMPARE(tage->model()->data(april).toInt(), 30);
        const QRect zelle = tage->visualRect(april);
        bool nachbarFarbe = false;
        const qreal dpr = bild.devicePixelRatio();
        for (int y = zelle.top(); y <= zelle.bottom() && !nachbarFarbe; ++y)
            for (int x = zelle.left(); x <= zelle.right() && !nachbarFarbe; ++x)
                nachbarFarbe = QColor(bild.pixel(int(x * dpr), int(y * dpr))) == nachbarn;
        QVERIFY(nachbarFarbe);
    }
};

QTEST_MAIN(TestQtDatumswahl)
#include "test_qtdatumswahl.moc"
