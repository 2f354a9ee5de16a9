#include "app/MitgliedApp.h"
#include "FakeSpeicherrueckgabe.h"
#include "FakeUhr.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/ThemeService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/SystemBarStil.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Zurueckwache.h"
#include "toolkit/Thema.h"
#include "widgets/calls/AnrufOverlay.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace norvana;

namespace {

struct Warten
{
    bool fertig = false;
    std::optional<bool> wert;
};

// Awaits a route's result the way a screen does.
QCoro::Task<> abwarten(Navigator* nav, QWidget* route, Route art, Warten* w)
{
    auto aufgabe = nav->push<bool>(route, std::move(art));
    w->wert = co_await aufgabe;
    w->fertig = true;
}

QWidget* seite(const QString& name)
{
    auto* w = new QWidget;
    w->setObjectName(name);
    return w;
}

// The largest difference of one colour channel between two pictures of the same size.
int groessteAbweichung(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size())
        return 256;
    int groesste = 0;
    for (int zeile = 0; zeile < x.height(); ++zeile) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(zeile));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(zeile));
        for (int i = 0; i < x.width(); ++i)
            groesste = std::max({groesste, std::abs(qRed(p[i]) - qRed(q[i])), std::abs(qGreen(p[i]) - qGreen(q[i])),
                                 std::abs(qBlue(p[i]) - qBlue(q[i])), std::abs(qAlpha(p[i]) - qAlpha(q[i]))});
    }
    return groesste;
}

QStringList namen(const Navigator& nav)
{
    QStringList r;
    for (const RouteInfo& i : nav.routen())
        r << i.name;
    return r;
}

// A route whose column is rebuilt as a screen rebuilds it after an answer: the old column
// goes at once, a new one with buttons of the same keys takes its place.
class Umbauseite : public QWidget
{
public:
    Umbauseite() { new QVBoxLayout(this); }
    // kopf: a tall part above the buttons; bAn: whether "b" can be used; mitC: a "c" after it.
    void bauen(bool kopf, bool bAn, bool mitC)
    {
        if (m_spalte) {
            m_spalte->hide();
            m_spalte->setParent(nullptr);
            m_spalte->deleteLater();
        }
        m_spalte = new QWidget(this);
        auto* l = new QVBoxLayout(m_spalte);
        if (kopf)
            l->addSpacing(200);
        for (const char* name : {"a", "b", "c"}) {
            if (name[0] == 'c' && !mitC)
                continue;
            auto* k = new QPushButton(QString::fromLatin1(name), m_spalte);
            k->setObjectName(QString::fromLatin1(name));
            k->setFixedSize(120, 32);
            k->setEnabled(name[0] != 'b' || bAn);
            l->addWidget(k);
        }
        l->addStretch(1);
        layout()->addWidget(m_spalte);
        m_spalte->show();
    }

private:
    QPointer<QWidget> m_spalte;
};

// The key of the control with the focus, "" when none of the route's buttons has it.
QString fokusName()
{
    QWidget* w = QApplication::focusWidget();
    return qobject_cast<QPushButton*>(w) ? w->objectName() : QString();
}

} // namespace

class TestNavigator : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_fenster;
    Navigator* m_nav = nullptr;

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { Thema::instanz().anwenden(AppTheme::light()); }

    void init()
    {
        m_fenster = std::make_unique<QWidget>();
        m_nav = new Navigator(m_fenster.get());
        m_fenster->resize(500, 400);
        m_nav->resize(500, 400);
        m_nav->push(seite("home"));
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
    }

    void cleanup() { m_fenster.reset(); }

    void uebergaengeEnden_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("Seite") << 0;
        QTest::newRow("Vollbild-Dialog") << 1;
        QTest::newRow("Dialog") << 2;
        QTest::newRow("Blatt") << 3;
    }
    void uebergaengeEnden()
    {
        // Opening and closing a route run for their period and then stop: nothing keeps
        // ticking while the window is left alone.
        QFETCH(int, art);
        test::FakeUhr uhr;
        const Route route = art == 0   ? Route::seite()
                            : art == 1 ? Route::vollbildDialog()
                            : art == 2 ? Route::dialog()
                                       : Route::bottomSheet();
        QWidget* oben = seite(QStringLiteral("oben"));
        oben->setMinimumSize(200, 120);
        m_nav->push(oben, route);
        QVERIFY(uhr.aktiveTimer() > 0);
        // The shortest opening takes 150 ms, the longest 300 ms.
        uhr.vorspulen(140);
        QVERIFY(uhr.aktiveTimer() > 0);
        uhr.vorspulen(160);
        QCOMPARE(uhr.aktiveTimer(), 0);
        QVERIFY(Navigator::schliessen(oben));
        QVERIFY(uhr.aktiveTimer() > 0);
        uhr.vorspulen(200);
        QCOMPARE(uhr.aktiveTimer(), 0);
        QCOMPARE(namen(*m_nav), QStringList{QStringLiteral("home")});
    }

    void abgangsBild_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("ganzesFenster");
        QTest::newRow("Vollbild-Dialog") << 1 << true;
        QTest::newRow("Dialog") << 2 << false;
        QTest::newRow("Blatt") << 3 << false;
    }
    void abgangsBild()
    {
        // A closed route fades out from a picture. A dialog's or sheet's picture holds its
        // surface only (the barrier is one colour), it looks as the route did, and once it
        // is gone its heap goes back to the system.
        QFETCH(int, art);
        QFETCH(bool, ganzesFenster);
        auto rueckgabe = std::make_shared<test::FakeSpeicherrueckgabe>();
        Plattform::setze<Speicherrueckgabe>(rueckgabe);
        test::FakeUhr uhr;
        const Route route = art == 1 ? Route::vollbildDialog() : art == 2 ? Route::dialog() : Route::bottomSheet();
        QWidget* oben = seite(QStringLiteral("oben"));
        oben->setMinimumSize(200, 120);
        m_nav->push(oben, route);
        uhr.vorspulen(300);
        const QImage offen = m_nav->grab().toImage();
        QVERIFY(Navigator::schliessen(oben));
        const auto abgaenge = m_nav->findChildren<QWidget*>(QStringLiteral("route-abgang"), Qt::FindDirectChildrenOnly);
        QCOMPARE(abgaenge.size(), 1);
        const QSize bild = abgaenge.first()->property("bildGroesse").toSize();
        if (ganzesFenster) {
            QCOMPARE(bild, m_nav->size());
        } else {
            QVERIFY2(bild.width() >= oben->width() && bild.height() >= oben->height(),
                     qPrintable(QStringLiteral("%1x%2").arg(bild.width()).arg(bild.height())));
            QVERIFY(bild.width() * bild.height() < m_nav->width() * m_nav->height() / 2);
        }
        QVERIFY(!oben->isVisible());
        QVERIFY(groessteAbweichung(m_nav->grab().toImage(), offen) <= 2);

        QCOMPARE(rueckgabe->aufrufe, 0);
        uhr.vorspulen(250);
        QCOMPARE(rueckgabe->aufrufe, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_nav->findChildren<QWidget*>(QStringLiteral("route-abgang")).isEmpty());
        Plattform::setze<Speicherrueckgabe>(nullptr);
    }

    void blattHoehe_data()
    {
        QTest::addColumn<int>("art"); // 0 default, 1 full height, 2 share
        QTest::addColumn<int>("hoehe");
        QTest::newRow("default") << 0 << 800 * 9 / 16;
        QTest::newRow("full height") << 1 << 800 - 24;
        QTest::newRow("85 percent") << 2 << 680;
    }
    void blattHoehe()
    {
        // A tall sheet takes what its route allows, no more.
        QFETCH(int, art);
        QFETCH(int, hoehe);
        m_nav->resize(400, 800);
        Route route = Route::bottomSheet();
        route.volleHoehe = art == 1;
        route.hoeheAnteil = art == 2 ? 0.85 : 0;
        QWidget* blatt = seite(QStringLiteral("blatt"));
        blatt->setMinimumHeight(2000);
        m_nav->push(blatt, route);
        QWidget* flaeche = blatt->parentWidget();
        QVERIFY(flaeche);
        QTRY_COMPARE(flaeche->height(), hoehe);
        QVERIFY(Navigator::schliessen(blatt));
    }

    void globalerNavigator()
    {
        // The first navigator of the process is the key that services use.
        QVERIFY(Navigator::global());
        QCOMPARE(AnrufOverlay::navigatorKey(), Navigator::global());
        QCOMPARE(Navigator::von(m_nav->current()), m_nav);
    }

    void ergebnis_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("wie");
        QTest::addColumn<bool>("schliessbar");
        QTest::addColumn<std::optional<bool>>("erwartet");
        const int d = int(Route::Art::dialog), s = int(Route::Art::bottomSheet), p = int(Route::Art::seite);
        QTest::newRow("dialog pop(true)") << d << "pop-true" << true << std::optional<bool>(true);
        QTest::newRow("dialog action false") << d << "aktion-false" << true << std::optional<bool>(false);
        QTest::newRow("dialog barrier") << d << "barriere" << true << std::optional<bool>();
        QTest::newRow("dialog escape") << d << "escape" << true << std::optional<bool>();
        QTest::newRow("sheet barrier") << s << "barriere" << true << std::optional<bool>();
        QTest::newRow("sheet pop(true)") << s << "pop-true" << true << std::optional<bool>(true);
        QTest::newRow("screen pop(true)") << p << "pop-true" << true << std::optional<bool>(true);
        QTest::newRow("result of another type") << d << "pop-text" << true << std::optional<bool>();
        QTest::newRow("content deleted") << d << "loeschen" << true << std::optional<bool>();
        QTest::newRow("removed below a new root") << d << "neue-wurzel" << true << std::optional<bool>();
    }

    void ergebnis()
    {
        QFETCH(int, art);
        QFETCH(QString, wie);
        QFETCH(bool, schliessbar);
        QFETCH(std::optional<bool>, erwartet);

        auto* dialog = new MaterialDialog("Frage", "Weiter?");
        Knopf* nein = dialog->addAktion("Nein", Knopf::Art::text, false);
        dialog->addAktion("Ja", Knopf::Art::text, true);
        Route r;
        r.art = Route::Art(art);
        r.barriereSchliesst = schliessbar;
        Warten w;
        auto t = abwarten(m_nav, dialog, r, &w);
        QCOMPARE(m_nav->current(), dialog);
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(!w.fertig);

        if (wie == "pop-true")
            QVERIFY(m_nav->pop(true));
        else if (wie == "aktion-false")
            nein->click();
        else if (wie == "barriere")
            QTest::mouseClick(m_nav->childAt(5, 5), Qt::LeftButton, {}, QPoint(5, 5));
        else if (wie == "escape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (wie == "pop-text")
            m_nav->pop(QStringLiteral("ja"));
        else if (wie == "loeschen")
            delete dialog;
        else if (wie == "neue-wurzel")
            m_nav->setRoot(seite("neu"));

        QCOMPARE(m_nav->depth(), wie == "neue-wurzel" ? 1 : 1);
        // The caller resumes from the event loop, not inside pop.
        QVERIFY(!w.fertig);
        QTRY_VERIFY(w.fertig);
        QCOMPARE(w.wert, erwartet);
    }

    void barriereOhneSchliessen()
    {
        Warten w;
        auto* dialog = new MaterialDialog("Bitte warten");
        auto t = abwarten(m_nav, dialog, Route::dialog(false), &w);
        QTest::mouseClick(m_nav->childAt(5, 5), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->current(), dialog);
        QVERIFY(!w.fertig);
        Navigator::schliessen(dialog, true);
        QTRY_VERIFY(w.fertig);
        QCOMPARE(w.wert, std::optional<bool>(true));
    }

    void pushAndRemoveUntil_data()
    {
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QStringList>("danach");
        QTest::newRow("named route stays below") << "liste" << QStringList{"home", "liste", "neu"};
        QTest::newRow("first route") << "home" << QStringList{"home", "neu"};
        QTest::newRow("none stays") << "" << QStringList{"neu"};
    }

    void pushAndRemoveUntil()
    {
        QFETCH(QString, bis);
        QFETCH(QStringList, danach);
        m_nav->push(seite("liste"));
        m_nav->push(seite("details"), Route::seite("detail-route"));
        Warten w;
        auto t = abwarten(m_nav, new MaterialDialog("Frage"), Route::dialog(true, "frage"), &w);
        QCOMPARE(namen(*m_nav), (QStringList{"home", "liste", "detail-route", "frage"}));

        m_nav->pushAndRemoveUntil(seite("neu"), bis.isEmpty() ? Navigator::keine() : Navigator::mitName(bis));
        QCOMPARE(namen(*m_nav), danach);
        QCOMPARE(m_nav->current()->objectName(), QStringLiteral("neu"));
        QVERIFY(m_nav->current()->isVisible());
        // The removed dialog's caller hears that it ended without a result.
        QTRY_VERIFY(w.fertig);
        QCOMPARE(w.wert, std::optional<bool>());
    }

    void schlussHaken_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::addColumn<std::optional<bool>>("erwartet");
        QTest::addColumn<int>("laeufe");
        QTest::newRow("pop without result") << "pop" << std::optional<bool>(true) << 1;
        QTest::newRow("the member's back") << "zurueck" << std::optional<bool>(true) << 1;
        QTest::newRow("escape") << "escape" << std::optional<bool>(true) << 1;
        QTest::newRow("popUntil the first route") << "popUntil" << std::optional<bool>(true) << 1;
        QTest::newRow("removed by another push") << "pushAndRemoveUntil" << std::optional<bool>(true) << 1;
        QTest::newRow("new root") << "neue-wurzel" << std::optional<bool>(true) << 1;
        QTest::newRow("closed from below another route") << "schliessen" << std::optional<bool>(true) << 1;
        QTest::newRow("content deleted") << "loeschen" << std::optional<bool>() << 0;
    }

    void schlussHaken()
    {
        // The route turns every end into its own close and answers with its result.
        QFETCH(QString, wie);
        QFETCH(std::optional<bool>, erwartet);
        QFETCH(int, laeufe);
        auto* route = seite("anfrage");
        new Zurueckwache(route, [] { return false; });
        Warten w;
        auto t = abwarten(m_nav, route, Route::seite(), &w);
        int gelaufen = 0;
        QVariant bekommen = QStringLiteral("unberuehrt");
        QVERIFY(Navigator::setSchlussHaken(route, [&](const QVariant& ergebnis) {
            ++gelaufen;
            bekommen = ergebnis;
            return QVariant(true);
        }));
        if (wie == "pop") {
            QVERIFY(m_nav->pop());
        } else if (wie == "zurueck") {
            QVERIFY(Zurueckwache::zurueck(route));
        } else if (wie == "escape") {
            QTest::keyClick(route, Qt::Key_Escape);
        } else if (wie == "popUntil") {
            m_nav->push(seite("oben"));
            m_nav->popUntil(Navigator::mitName("home"));
        } else if (wie == "pushAndRemoveUntil") {
            m_nav->pushAndRemoveUntil(seite("neu"), Navigator::mitName("home"));
        } else if (wie == "neue-wurzel") {
            m_nav->setRoot(seite("neu"));
        } else if (wie == "schliessen") {
            m_nav->push(seite("oben"));
            QVERIFY(Navigator::schliessen(route));
        } else if (wie == "loeschen") {
            delete route;
        }
        QVERIFY(!m_nav->routen().isEmpty());
        for (const RouteInfo& r : m_nav->routen())
            QVERIFY(r.name != QLatin1String("anfrage"));
        QTRY_VERIFY(w.fertig);
        QCOMPARE(w.wert, erwartet);
        QCOMPARE(gelaufen, laeufe);
        if (laeufe)
            QVERIFY(!bekommen.isValid());
    }

    void schlussHakenBekommtDasErgebnis()
    {
        auto* route = seite("anfrage");
        Warten w;
        auto t = abwarten(m_nav, route, Route::seite(), &w);
        QVariant bekommen;
        QVERIFY(Navigator::setSchlussHaken(route, [&](const QVariant& ergebnis) {
            bekommen = ergebnis;
            return ergebnis;
        }));
        QVERIFY(Navigator::schliessen(route, false));
        QTRY_VERIFY(w.fertig);
        QCOMPARE(w.wert, std::optional<bool>(false));
        QCOMPARE(bekommen, QVariant(false));
        // A widget outside every route has no hook to set.
        QWidget fremd;
        QVERIFY(!Navigator::setSchlussHaken(&fremd, [](const QVariant& e) { return e; }));
    }

    void schliessenMitten()
    {
        // A route can close itself even when another lies above it.
        auto* dialog = new MaterialDialog("Unten");
        Warten w;
        auto t = abwarten(m_nav, dialog, Route::dialog(), &w);
        m_nav->push(seite("oben"));
        QVERIFY(Navigator::schliessen(dialog, true));
        QCOMPARE(namen(*m_nav), (QStringList{"home", "oben"}));
        QTRY_VERIFY(w.fertig);
        QCOMPARE(w.wert, std::optional<bool>(true));
        // The first route is never closed.
        QVERIFY(m_nav->pop());
        QVERIFY(!m_nav->pop());
        QVERIFY(!Navigator::schliessen(m_nav->current()));
        QCOMPARE(m_nav->depth(), 1);
    }

    void sichtbarkeitUndFokus()
    {
        QWidget* home = m_nav->current();
        auto* feld = new TextFeld("Name");
        auto* dialog = new MaterialDialog("Name");
        dialog->setInhalt(feld);
        dialog->addAktion("OK");
        m_nav->push(dialog, Route::dialog());
        // A dialog leaves the screen below visible; its first input has the focus.
        QVERIFY(home->isVisible());
        QCOMPARE(QApplication::focusWidget(), feld->zeile());
        // Tab stays inside the dialog.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
        }
        m_nav->push(seite("vollbild"), Route::vollbildDialog());
        QTRY_VERIFY(!home->isVisible());
        QVERIFY(!dialog->isVisible());
        m_nav->pop();
        QVERIFY(dialog->isVisible());
        QVERIFY(home->isVisible());
    }

    // A rebuild while a control of it has the focus: the control rebuilt with its key takes it;
    // one rebuilt out of reach (answered, or disabled while it sends) hands it to the stop after
    // it in reading order, wherever the rebuild put that; with none after it the focus waits on
    // the route, and a later rebuild gives it to the one that comes after it, or to the control
    // itself when it can take it again. Never to a control before it.
    void fokusNachNeubau_data()
    {
        QTest::addColumn<bool>("kopfVorher");
        QTest::addColumn<bool>("bAn");
        QTest::addColumn<bool>("mitC");
        QTest::addColumn<QString>("erwartet");
        // A second rebuild: whether there is one, and how it builds "b" and "c".
        QTest::addColumn<bool>("zweiter");
        QTest::addColumn<bool>("bAn2");
        QTest::addColumn<bool>("mitC2");
        QTest::addColumn<QString>("erwartet2");
        QTest::newRow("rebuilt within reach") << false << true << true << "b" << false << false << false << "";
        QTest::newRow("out of reach, the next stop moved up")
            << true << false << true << "c" << false << false << false << "";
        QTest::newRow("out of reach and last, then a next stop")
            << false << false << false << "" << true << false << true << "c";
        QTest::newRow("out of reach and last, then back")
            << false << false << false << "" << true << true << false << "b";
    }
    void fokusNachNeubau()
    {
        QFETCH(bool, kopfVorher);
        QFETCH(bool, bAn);
        QFETCH(bool, mitC);
        QFETCH(QString, erwartet);
        QFETCH(bool, zweiter);
        QFETCH(bool, bAn2);
        QFETCH(bool, mitC2);
        QFETCH(QString, erwartet2);
        auto* seite = new Umbauseite;
        seite->bauen(kopfVorher, true, true);
        m_nav->push(seite);
        m_fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        QPushButton* b = seite->findChild<QPushButton*>(QStringLiteral("b"));
        b->setFocus(Qt::TabFocusReason);
        QCOMPARE(fokusName(), QStringLiteral("b"));
        const auto ruhig = [] {
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QCoreApplication::processEvents();
            }
        };
        seite->bauen(false, bAn, mitC);
        ruhig();
        QCOMPARE(fokusName(), erwartet);
        QVERIFY(QApplication::focusWidget() && seite->window()->isAncestorOf(QApplication::focusWidget()));
        if (erwartet.isEmpty())
            QVERIFY(m_nav->isAncestorOf(QApplication::focusWidget()));
        else
            QVERIFY(seite->isAncestorOf(QApplication::focusWidget()));
        if (!zweiter)
            return;
        seite->bauen(false, bAn2, mitC2);
        ruhig();
        QCOMPARE(fokusName(), erwartet2);
        QVERIFY(seite->isAncestorOf(QApplication::focusWidget()));
    }

    void dialogBleibtBeiThemawechsel()
    {
        m_fenster.reset();
        auto prefs = std::make_shared<SpeicherEinstellungen>();
        prefs->setzen("app_locale_v1", "de");
        // The welcome screen asks for consent after its first frame, which would come over the dialog.
        prefs->setzen("diagnostic_asked", true);
        Plattform::setze<Einstellungen>(prefs);
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        Dienste::setze<ThemeService>(nullptr);
        {
            auto t = Dienste::hole<LanguageService>().load();
        }
        Dienste::hole<ThemeService>().setMode(AppThemeMode::light);

        MitgliedApp app;
        app.resize(600, 500);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        auto* dialog = new MaterialDialog("Offen", "Bleibt offen.");
        QPointer<MaterialDialog> dp(dialog);
        Warten w;
        auto t = abwarten(app.navigator(), dialog, Route::dialog(), &w);
        auto* leiste = app.findChild<SystemBarStil*>();
        QCOMPARE(leiste->stil(), AppTheme::overlayStyleFor(Brightness::light));
        auto flaeche = [&] {
            return app.navigator()->grab().toImage().pixelColor(
                dialog->mapTo(app.navigator(), QPoint(dialog->width() / 2, 4)));
        };
        // (It may still be fading in.)
        QTRY_COMPARE(flaeche(), AppColors::light().surface);

        Dienste::hole<ThemeService>().setMode(AppThemeMode::dark);
        QCOMPARE(Thema::instanz().brightness(), Brightness::dark);
        QTest::qWait(0);
        QVERIFY(dp);
        QVERIFY(dialog->isVisible());
        QCOMPARE(app.navigator()->current(), dialog);
        QVERIFY(!w.fertig);
        QTRY_COMPARE(flaeche(), AppColors::dark().surface);
        QCOMPARE(leiste->stil(), AppTheme::overlayStyleFor(Brightness::dark));

        Dienste::hole<ThemeService>().setMode(AppThemeMode::light);
        QVERIFY(dialog->isVisible());
        app.navigator()->pop(true);
        QTRY_VERIFY(w.fertig);
        Dienste::setze<ThemeService>(nullptr);
        Thema::instanz().anwenden(AppTheme::light());
    }
};

QTEST_MAIN(TestNavigator)
#include "test_navigator.moc"
