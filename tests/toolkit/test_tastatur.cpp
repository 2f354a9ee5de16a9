#include "Bildschirmfoto.h"
#include "FakeFernsitzung.h"
#include "Tastaturweg.h"
#include "toolkit/Animation.h"
#include "l10n/AppLocalizations.h"
#include "toolkit/AppBar.h"
#include "toolkit/AppTheme.h"
#include "toolkit/Chip.h"
#include "toolkit/Fokusring.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/EigeneReiter.h"
#include "toolkit/Karte.h"
#include "toolkit/Knopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/ListenEintrag.h"
#include "toolkit/MaterialDialog.h"
#include "toolkit/Navigator.h"
#include "toolkit/Schalter.h"
#include "toolkit/SegmentKnoepfe.h"
#include "toolkit/Tastatur.h"
#include "toolkit/TextFeld.h"
#include "toolkit/Thema.h"
#include "utils/AppColorsX.h"
#include "screens/werkzeug/FotoBearbeitenStart.h"
#include "utils/StartFarben.h"
#include "widgets/Tastflaeche.h"
#include "widgets/aufgaben/AufgabeTeile.h"
#include "widgets/chat/ChatEingabe.h"
#include "widgets/fotoeditor/DunklerKnopf.h"
#include "widgets/fotoeditor/FotoEditorDunkel.h"
#include "widgets/nachfragen/BenachrichtigungConsentDialog.h"
#include "widgets/remote/RemoteSharingBanner.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

using namespace norvana;

namespace {

double leucht(const QColor& c)
{
    auto k = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * k(c.redF()) + 0.7152 * k(c.greenF()) + 0.0722 * k(c.blueF());
}

double kontrast(const QColor& a, const QColor& b)
{
    const double x = leucht(a), y = leucht(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// One control of each kind the member can focus, in a window with a field before it.
using Macher = std::function<QWidget*(QWidget*)>;

QWidget* knopf(Knopf::Art art, QWidget* p)
{
    return new Knopf(QStringLiteral("Weiter"), art, Knopf::Ton::primaer, p);
}

// Every kind of control the member can focus, one of each.
QList<std::pair<const char*, Macher>> artenListe()
{
    return {
        {"filled button", [](QWidget* p) { return knopf(Knopf::Art::gefuellt, p); }},
        {"tonal button", [](QWidget* p) { return knopf(Knopf::Art::tonal, p); }},
        {"outlined button", [](QWidget* p) { return knopf(Knopf::Art::umrandet, p); }},
        {"text button", [](QWidget* p) { return knopf(Knopf::Art::text, p); }},
        {"icon button", [](QWidget* p) { return new IconKnopf(QStringLiteral("close"), QStringLiteral("Zu"), p); }},
        {"chip", [](QWidget* p) { return new Chip(QStringLiteral("Heute"), Chip::Art::filter, p); }},
        {"card",
         [](QWidget* p) {
             auto* k = new Karte(Karte::Art::umrandet, p);
             k->setKlickbar(true);
             k->setMinimumHeight(60);
             return k;
         }},
        {"tile",
         [](QWidget* p) {
             auto* t = new Tastflaeche(Qt::Horizontal, p);
             t->setFarben(&AppColors::surface, &AppColors::border, 1);
             t->inhalt()->addWidget(new QLabel(QStringLiteral("Termine"), t));
             return t;
         }},
        {"switch", [](QWidget* p) { return new Schalter(p); }},
    };
}

// A 2-pixel line of 3:1 against the window at the top edge's middle that the
// calm picture does not have: the ring's top side.
bool ringOben(const QImage& mit, const QImage& ohne, const QColor& umher)
{
    const double dpr = mit.devicePixelRatio();
    const int x = mit.width() / 2;
    for (int y = 0; y < mit.height(); ++y) {
        const QColor a = mit.pixelColor(x, y), b = mit.pixelColor(x, std::min(mit.height() - 1, y + int(dpr)));
        if (kontrast(a, umher) >= 3 && kontrast(b, umher) >= 3 && ohne.pixelColor(x, y) != a)
            return true;
    }
    return false;
}

} // namespace

class TestTastatur : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_fenster;
    QLineEdit* m_davor = nullptr;

    QWidget* aufbauen(const Macher& macher, bool rtl)
    {
        m_fenster = std::make_unique<QWidget>();
        m_fenster->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        m_fenster->setAutoFillBackground(true);
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(24, 24, 24, 24);
        m_davor = new QLineEdit(m_fenster.get());
        l->addWidget(m_davor);
        QWidget* w = macher(m_fenster.get());
        l->addWidget(w);
        l->addStretch(1);
        m_fenster->resize(320, 220);
        m_fenster->show();
        if (!QTest::qWaitForWindowExposed(m_fenster.get()))
            return nullptr;
        m_fenster->activateWindow();
        return w;
    }

    QImage bild(QWidget* w)
    {
        QApplication::processEvents();
        return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        Thema::instanz().anwenden(AppTheme::light());
    }
    void cleanupTestCase() { Thema::instanz().anwenden(AppTheme::light()); }
    void cleanup()
    {
        m_fenster.reset();
        Fokusring::setzePerTastatur(false);
    }

    // Tab onto a control draws a ring of 2 pixels that stands out 3:1 from the
    // window around it, in light and dark, left to right and mirrored; the same
    // control without the focus has none.
    void ringBeiTastaturFokus_data()
    {
        QTest::addColumn<Macher>("macher");
        QTest::addColumn<bool>("dunkel");
        QTest::addColumn<bool>("rtl");
        const QList<std::pair<const char*, Macher>> arten = artenListe();
        for (const auto& [name, macher] : arten)
            for (bool dunkel : {false, true})
                for (bool rtl : {false, true})
                    QTest::newRow(QStringLiteral("%1 %2 %3")
                                      .arg(QLatin1String(name), dunkel ? u"dark" : u"light", rtl ? u"rtl" : u"ltr")
                                      .toUtf8()
                                      .constData())
                        << macher << dunkel << rtl;
    }
    void ringBeiTastaturFokus()
    {
        QFETCH(Macher, macher);
        QFETCH(bool, dunkel);
        QFETCH(bool, rtl);
        Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());
        QWidget* w = aufbauen(macher, rtl);
        QVERIFY(w);
        m_davor->setFocus(Qt::MouseFocusReason);
        const QImage ohne = bild(w);
        QTest::keyClick(m_davor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w);
        QVERIFY(Fokusring::sichtbar(w));
        const QImage mit = bild(w);
        test::alsPngSpeichern(QPixmap::fromImage(mit),
                              test::bildPfad(QStringLiteral("fokusring_%1.png")
                                                 .arg(QString::fromLatin1(QTest::currentDataTag()))
                                                 .replace(u' ', u'_')));
        QVERIFY(mit != ohne);
        // The ring is the focus colour against the window for 2 pixels where
        // the control's outline meets it: at least 3:1 from the window around.
        const QColor umher = m_fenster->palette().color(QPalette::Window);
        const bool treffer = ringOben(mit, ohne, umher);
        QVERIFY2(treffer, "no 2-pixel ring of 3:1 against the window at the top edge");
        // Mirrored right to left: the ring is the same at both sides.
        const int mitteY = mit.height() / 2;
        int links = 0, rechts = 0;
        for (int x = 0; x < mit.width() / 2; ++x)
            if (mit.pixelColor(x, mitteY) != ohne.pixelColor(x, mitteY)) {
                links = x;
                break;
            }
        for (int x = mit.width() - 1; x >= mit.width() / 2; --x)
            if (mit.pixelColor(x, mitteY) != ohne.pixelColor(x, mitteY)) {
                rechts = mit.width() - 1 - x;
                break;
            }
        QVERIFY2(std::abs(links - rechts) <= 2, qPrintable(QStringLiteral("%1 / %2").arg(links).arg(rechts)));
    }

    // The ring stands out 3:1 from what the control shows without it, all around, also
    // on controls of a colour or an outline of their own (the chat's outlined and filled
    // buttons, the pink task button and tile, the remote-support strip's Stopp).
    void ringHebtSichAb_data()
    {
        QTest::addColumn<Macher>("macher");
        QTest::addColumn<bool>("dunkel");
        const QList<std::pair<const char*, Macher>> arten{
            {"chat outlined",
             [](QWidget* p) {
                 auto* k = new ChatGrossKnopf(QStringLiteral("description"), QStringLiteral("Dokumente"), p);
                 k->setzen([] {}, false, false);
                 return k;
             }},
            {"chat filled",
             [](QWidget* p) {
                 auto* k = new ChatGrossKnopf(QStringLiteral("send"), QStringLiteral("Senden"), p);
                 k->setzen([] {}, true, false);
                 return k;
             }},
            {"task button",
             [](QWidget* p) {
                 return new AufgabeKnopf(
                     QStringLiteral("Weiter"), [] {}, true, false, p);
             }},
            {"pink tile",
             [](QWidget* p) {
                 auto* t = new Tastflaeche(Qt::Horizontal, p);
                 t->setFarben(&StartFarben::taskTile, &StartFarben::taskTileBorder, 1);
                 t->inhalt()->addWidget(new QLabel(QStringLiteral("Aufgaben"), t));
                 return t;
             }},
            {"photo editor dark button",
             [](QWidget* p) {
                 auto* leiste = new QWidget(p);
                 leiste->setAutoFillBackground(true);
                 QPalette pal = leiste->palette();
                 pal.setColor(QPalette::Window, fotoeditor::kLeiste);
                 leiste->setPalette(pal);
                 auto* l = new QHBoxLayout(leiste);
                 l->addWidget(new DunklerKnopf(QStringLiteral("crop"), QStringLiteral("Zuschneiden"), leiste));
                 return leiste;
             }},
            {"photo source choice",
             [](QWidget* p) {
                 return new WahlKnopf(QStringLiteral("folder_open"), QStringLiteral("Ordner öffnen"),
                                      QStringLiteral("Bilder eines Ordners"), p);
             }},
            {"sms answer", [](QWidget* p) { return new AntwortKnopf(true, p); }},
            {"remote-support stop",
             [](QWidget* p) {
                 auto sitzung = std::make_shared<test::FakeFernsitzung>();
                 sitzung->stand = RemoteAgentState::active;
                 return new RemoteSharingBanner(sitzung, p);
             }},
        };
        for (const auto& [name, macher] : arten)
            for (bool dunkel : {false, true})
                QTest::newRow(
                    QStringLiteral("%1 %2").arg(QLatin1String(name), dunkel ? u"dark" : u"light").toUtf8().constData())
                    << macher << dunkel;
    }
    void ringHebtSichAb()
    {
        QFETCH(Macher, macher);
        QFETCH(bool, dunkel);
        Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());
        QWidget* w = aufbauen(macher, false);
        QVERIFY(w);
        m_davor->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(m_davor, Qt::Key_Tab);
        QWidget* fokus = QApplication::focusWidget();
        QVERIFY(fokus && fokus != m_davor && (fokus == w || w->isAncestorOf(fokus)));
        const QStringList fehler = test::ringFehler(fokus);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    }

    void gruppeEinStopp_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("ltr") << false;
        QTest::newRow("rtl") << true;
    }
    // A group of like choices is one stop of the Tab cycle (the chosen one); the arrows go
    // from choice to choice the way the row runs, and Enter chooses.
    void gruppeEinStopp()
    {
        QFETCH(bool, rtl);
        m_fenster = std::make_unique<QWidget>();
        m_fenster->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        auto* nav = new Navigator(m_fenster.get());
        auto* fl = new QVBoxLayout(m_fenster.get());
        fl->setContentsMargins(0, 0, 0, 0);
        fl->addWidget(nav);
        m_fenster->resize(480, 300);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
        m_fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        auto* seite = new QWidget;
        auto* spalte = new QVBoxLayout(seite);
        auto* davor = new QLineEdit(seite);
        spalte->addWidget(davor);
        auto* reihe = new QWidget(seite);
        auto* l = new QHBoxLayout(reihe);
        QList<QAbstractButton*> wahl;
        for (const char* t : {"de", "en", "fr", "tr"}) {
            auto* c = new Chip(QString::fromLatin1(t), Chip::Art::filter, reihe);
            c->setCheckable(true);
            l->addWidget(c);
            wahl << c;
        }
        Tastatur::alsGruppe(reihe);
        spalte->addWidget(reihe);
        QWidget* nachher = knopf(Knopf::Art::text, seite);
        spalte->addWidget(nachher);
        Tastatur::alsErsterFokus(davor);
        nav->push(seite, Route::seite());
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), davor);
        wahl[2]->setChecked(true);
        QTest::keyClick(davor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), wahl[2]);
        const Qt::Key vor = rtl ? Qt::Key_Left : Qt::Key_Right;
        const Qt::Key zurueck = rtl ? Qt::Key_Right : Qt::Key_Left;
        QTest::keyClick(QApplication::focusWidget(), vor);
        QCOMPARE(QApplication::focusWidget(), wahl[3]);
        QVERIFY(Fokusring::sichtbar(wahl[3]));
        QTest::keyClick(QApplication::focusWidget(), zurueck);
        QTest::keyClick(QApplication::focusWidget(), zurueck);
        QCOMPARE(QApplication::focusWidget(), wahl[1]);
        // Tab leaves the group at once, Shift+Tab comes back to the chosen one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), nachher);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), wahl[2]);
        QTest::keyClick(QApplication::focusWidget(), zurueck);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(wahl[1]->isChecked());
    }

    // A focused tab shows the ring alone: the focus changes nothing inside it but the ring's band.
    void reiterEinRahmen()
    {
        EigeneReiter* reiter = nullptr;
        QWidget* w = aufbauen(
            [&reiter](QWidget* p) {
                reiter = new EigeneReiter(p);
                reiter->setIconSize(QSize(20, 20));
                for (const char* t : {"Konto", "Geräte"})
                    reiter->setTabIcon(reiter->addTab(QString::fromUtf8(t)),
                                       MaterialIcons::icon(QStringLiteral("settings"), &AppColors::textSecondary));
                reiter->setAussehen({.seite = 10, .oben = 8, .aussen = 2, .mindestHoehe = 45, .radius = 10});
                return reiter;
            },
            false);
        QVERIFY(w);
        QTest::keyClick(m_davor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), reiter);
        const QImage mit = bild(reiter);
        Fokusring::setzePerTastatur(false);
        const QImage ohne = bild(reiter);
        Fokusring::setzePerTastatur(true);
        const double dpr = mit.devicePixelRatio() > 0 ? mit.devicePixelRatio() : 1.0;
        const QRect form = reiter->tabRect(0).adjusted(0, 2, 0, -2);
        const QRect innen = form.adjusted(5, 5, -5, -5);
        int imRing = 0, drinnen = 0;
        for (int y = 0; y < mit.height(); ++y)
            for (int x = 0; x < mit.width(); ++x)
                if (mit.pixel(x, y) != ohne.pixel(x, y)) {
                    const QPoint punkt(int(x / dpr), int(y / dpr));
                    (innen.contains(punkt) ? drinnen : imRing) += 1;
                }
        QVERIFY(imRing > 0);
        QCOMPARE(drinnen, 0);
    }

    // A mouse click leaves no ring: the focus shows for the keys only.
    void keinRingNachKlick()
    {
        QLineEdit* feld = nullptr;
        QWidget* w = aufbauen(
            [&feld](QWidget* p) {
                auto* box = new QWidget(p);
                auto* l = new QVBoxLayout(box);
                auto* k = knopf(Knopf::Art::gefuellt, box);
                k->setObjectName(QStringLiteral("k"));
                l->addWidget(k);
                feld = new QLineEdit(box);
                l->addWidget(feld);
                return box;
            },
            false);
        QVERIFY(w);
        auto* k = w->findChild<QWidget*>(QStringLiteral("k"));
        const QImage ruhig = bild(k);
        QTest::keyClick(m_davor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), k);
        QVERIFY(bild(k) != ruhig);
        // A click elsewhere hides the ring although the button keeps the focus.
        QTest::mouseClick(m_fenster.get(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(k->hasFocus() || !Fokusring::perTastatur());
        QVERIFY(!Fokusring::perTastatur());
        QCOMPARE(bild(k), ruhig);
        // Tab brings it back.
        QTest::keyClick(k, Qt::Key_Tab);
        QTest::keyClick(feld, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), k);
        QVERIFY(bild(k) != ruhig);
    }

    // Enter and Space act on every focused button, card, tile and chip.
    void enterUndLeertaste_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("taste");
        for (const char* art : {"button", "icon button", "chip", "card", "tile", "list entry"})
            for (int taste : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Space)})
                QTest::newRow(QStringLiteral("%1 %2")
                                  .arg(QLatin1String(art), taste == Qt::Key_Space   ? u"space"
                                                           : taste == Qt::Key_Enter ? u"enter"
                                                                                    : u"return")
                                  .toUtf8()
                                  .constData())
                    << QString::fromLatin1(art) << taste;
    }
    void enterUndLeertaste()
    {
        QFETCH(QString, art);
        QFETCH(int, taste);
        int klicks = 0;
        QWidget* w = aufbauen(
            [&](QWidget* p) -> QWidget* {
                if (art == QLatin1String("card")) {
                    auto* k = new Karte(Karte::Art::umrandet, p);
                    k->setKlickbar(true);
                    connect(k, &Karte::geklickt, p, [&klicks] { ++klicks; });
                    return k;
                }
                if (art == QLatin1String("list entry")) {
                    auto* e = new ListenEintrag(QStringLiteral("Zeile"), {}, p);
                    e->setKlickbar(true);
                    connect(e, &ListenEintrag::geklickt, p, [&klicks] { ++klicks; });
                    return e;
                }
                QAbstractButton* b =
                    art == QLatin1String("icon button")
                        ? static_cast<QAbstractButton*>(new IconKnopf(QStringLiteral("close"), {}, p))
                    : art == QLatin1String("chip")
                        ? static_cast<QAbstractButton*>(new Chip(QStringLiteral("A"), Chip::Art::filter, p))
                    : art == QLatin1String("tile")
                        ? static_cast<QAbstractButton*>(new Tastflaeche(Qt::Horizontal, p))
                        : new Knopf(QStringLiteral("OK"), Knopf::Art::gefuellt, Knopf::Ton::primaer, p);
                connect(b, &QAbstractButton::clicked, p, [&klicks] { ++klicks; });
                return b;
            },
            false);
        QVERIFY(w);
        QTest::keyClick(m_davor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w);
        QTest::keyClick(w, Qt::Key(taste));
        QCOMPARE(klicks, 1);
    }

    // Nothing the member cannot see takes the focus: a scroll area, a control of no
    // size and one faded out are passed over by Tab; the route's marked field starts.
    void keineUnsichtbarenStopps()
    {
        m_fenster = std::make_unique<QWidget>();
        auto* nav = new Navigator(m_fenster.get());
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(nav);
        m_fenster->resize(400, 400);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));

        auto* seite = new QWidget;
        auto* sl = new QVBoxLayout(seite);
        auto* erster = new IconKnopf(QStringLiteral("arrow_back"), QStringLiteral("Zurück"), seite);
        sl->addWidget(erster);
        auto* leer = new Knopf(QStringLiteral("leer"), Knopf::Art::text, Knopf::Ton::primaer, seite);
        leer->setFixedSize(0, 0);
        sl->addWidget(leer);
        auto* blass = new Knopf(QStringLiteral("blass"), Knopf::Art::text, Knopf::Ton::primaer, seite);
        auto* deck = new QGraphicsOpacityEffect(blass);
        deck->setOpacity(0);
        blass->setGraphicsEffect(deck);
        sl->addWidget(blass);
        auto* rollen = new QScrollArea(seite);
        auto* innen = new QWidget;
        auto* il = new QVBoxLayout(innen);
        auto* feld = new QLineEdit(innen);
        il->addWidget(feld);
        rollen->setWidget(innen);
        rollen->setWidgetResizable(true);
        sl->addWidget(rollen);
        auto* weiter = new Knopf(QStringLiteral("weiter"), Knopf::Art::gefuellt, Knopf::Ton::primaer, seite);
        sl->addWidget(weiter);
        Tastatur::alsErsterFokus(feld);
        nav->push(seite, Route::seite());
        QApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), feld);

        QList<QWidget*> stopps;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stopps << QApplication::focusWidget();
        }
        QCOMPARE(stopps, (QList<QWidget*>{weiter, erster, feld, weiter, erster, feld}));
    }

    // Escape does on a page what its back control does, and on a full-window
    // dialog what its marked close does; a sheet still closes by itself.
    void escapeWieZurueck()
    {
        m_fenster = std::make_unique<QWidget>();
        auto* nav = new Navigator(m_fenster.get());
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(nav);
        m_fenster->resize(400, 400);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
        nav->setRoot(new QWidget);

        auto* seite = new QWidget;
        auto* sl = new QVBoxLayout(seite);
        auto* leiste = new AppBar(QStringLiteral("Seite"), seite);
        leiste->setZurueck(true);
        sl->addWidget(leiste);
        int zurueck = 0;
        connect(leiste, &AppBar::zurueck, seite, [&zurueck] { ++zurueck; });
        nav->push(seite, Route::seite());
        QApplication::processEvents();
        QCOMPARE(nav->depth(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(nav->depth(), 1);
        QCOMPARE(zurueck, 1);

        auto* vollbild = new QWidget;
        auto* vl = new QVBoxLayout(vollbild);
        auto* zu = new IconKnopf(QStringLiteral("close"), QStringLiteral("Schließen"), vollbild);
        vl->addWidget(zu);
        auto* anderes = new Knopf(QStringLiteral("Aktion"), Knopf::Art::gefuellt, Knopf::Ton::primaer, vollbild);
        vl->addWidget(anderes);
        Tastatur::alsWegZurueck(zu);
        QSignalSpy zuSpion(zu, &QAbstractButton::clicked);
        connect(zu, &QAbstractButton::clicked, vollbild, [vollbild] { Navigator::schliessen(vollbild); });
        nav->push(vollbild, Route::vollbildDialog());
        QApplication::processEvents();
        // From a control inside the route as well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), anderes);
        QTest::keyClick(anderes, Qt::Key_Escape);
        QTRY_COMPARE(nav->depth(), 1);
        QCOMPARE(zuSpion.count(), 1);
        // The page below has the focus again, so that the keys still act.
        QVERIFY(QApplication::focusWidget());
        QVERIFY(nav->isAncestorOf(QApplication::focusWidget()));
    }

    // Hover and keyboard focus look different: the pointer over a control gives
    // its light layer and no ring; the focus gives the ring, with the pointer
    // over it or not.
    void hoverUndFokusVerschieden_data()
    {
        QTest::addColumn<Macher>("macher");
        QTest::addColumn<bool>("dunkel");
        for (const auto& [name, macher] : artenListe())
            for (bool dunkel : {false, true})
                QTest::newRow(
                    QStringLiteral("%1 %2").arg(QLatin1String(name), dunkel ? u"dark" : u"light").toUtf8().constData())
                    << macher << dunkel;
    }
    void hoverUndFokusVerschieden()
    {
        QFETCH(Macher, macher);
        QFETCH(bool, dunkel);
        Thema::instanz().anwenden(dunkel ? AppTheme::dark() : AppTheme::light());
        QWidget* w = aufbauen(macher, false);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        w->setAttribute(Qt::WA_Hover);
        m_davor->setFocus(Qt::MouseFocusReason);
        QTest::mouseMove(m_fenster.get(), QPoint(2, 2));
        const QImage ruhig = bild(w);
        QTest::mouseMove(w, w->rect().center());
        QTRY_VERIFY(w->underMouse());
        const QImage ueber = bild(w);
        QTest::mouseMove(m_fenster.get(), QPoint(2, 2));
        QTRY_VERIFY(!w->underMouse());
        QTest::keyClick(m_davor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w);
        const QImage fokus = bild(w);
        QTest::mouseMove(w, w->rect().center());
        QTRY_VERIFY(w->underMouse());
        QVERIFY(Fokusring::sichtbar(w));
        const QImage beides = bild(w);
        test::alsPngSpeichern(
            QPixmap::fromImage(ueber),
            test::bildPfad(
                QStringLiteral("hover_%1.png").arg(QString::fromLatin1(QTest::currentDataTag())).replace(u' ', u'_')));
        QVERIFY(fokus != ueber);
        QVERIFY(fokus != ruhig);
        const QColor umher = m_fenster->palette().color(QPalette::Window);
        // Where the ring lies, the pointer alone paints (mostly) something else.
        int ring = 0, gleich = 0;
        for (int y = 0; y < fokus.height(); ++y)
            for (int x = 0; x < fokus.width(); ++x)
                if (fokus.pixel(x, y) != ruhig.pixel(x, y)) {
                    ++ring;
                    gleich += ueber.pixel(x, y) == fokus.pixel(x, y);
                }
        QVERIFY2(
            gleich * 4 < ring,
            qPrintable(QStringLiteral("%1 of the ring's %2 pixels under the pointer alone").arg(gleich).arg(ring)));
        QVERIFY2(ringOben(fokus, ruhig, umher), "the keyboard focus draws no ring");
        QVERIFY2(ringOben(beides, ueber, umher), "the ring goes under the pointer");
    }

    // Enter in a dialog takes its default action where the focus is on no
    // button; a focused button keeps Enter for itself; a dialog of several
    // actions and no default leaves Enter alone; one of a single action takes it.
    void enterImDialog_data()
    {
        QTest::addColumn<int>("aktionen");
        QTest::addColumn<bool>("mitStandard");
        QTest::addColumn<bool>("aufKnopf");
        QTest::addColumn<bool>("mehrzeilig");
        QTest::addColumn<int>("erwartet"); // index of the action clicked, -1 none
        QTest::newRow("field, default") << 2 << true << false << false << 1;
        QTest::newRow("field, no default") << 2 << false << false << false << -1;
        QTest::newRow("field, single action") << 1 << false << false << false << 0;
        QTest::newRow("on cancel, default") << 2 << true << true << false << 0;
        QTest::newRow("text of lines, default") << 2 << true << false << true << -1;
    }
    void enterImDialog()
    {
        QFETCH(int, aktionen);
        QFETCH(bool, mitStandard);
        QFETCH(bool, aufKnopf);
        QFETCH(bool, mehrzeilig);
        QFETCH(int, erwartet);
        m_fenster = std::make_unique<QWidget>();
        auto* nav = new Navigator(m_fenster.get());
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(nav);
        m_fenster->resize(400, 400);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
        m_fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        nav->setRoot(new QWidget);

        auto* dialog = new MaterialDialog(QStringLiteral("Adresse ändern"));
        auto* feld = new TextFeld(QStringLiteral("E-Mail"), nullptr, mehrzeilig);
        dialog->setInhalt(feld);
        QList<Knopf*> knoepfe;
        QList<int> klicks;
        const QStringList namen{QStringLiteral("Abbrechen"), QStringLiteral("Speichern")};
        for (int i = 0; i < aktionen; ++i) {
            Knopf* k = dialog->addAktion(namen[aktionen == 1 ? 1 : i], Knopf::Art::text, i == aktionen - 1);
            klicks << 0;
            connect(k, &QAbstractButton::clicked, dialog, [&klicks, i] { ++klicks[i]; });
            knoepfe << k;
        }
        if (mitStandard)
            dialog->setStandard(knoepfe.last());
        nav->push(dialog, Route::dialog());
        QApplication::processEvents();
        QWidget* eingabe = mehrzeilig ? static_cast<QWidget*>(feld->mehrzeilig()) : feld->zeile();
        (aufKnopf ? static_cast<QWidget*>(knoepfe.first()) : eingabe)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int i = 0; i < aktionen; ++i)
            QCOMPARE(klicks[i], i == erwartet ? 1 : 0);
        if (erwartet < 0)
            QCOMPARE(nav->depth(), 2);
        else
            QTRY_COMPARE(nav->depth(), 1);
    }

    // A pop-up that opens by itself (after a sign-in by keys, or before any input at all)
    // shows its focus at once: on its field, else its first answer in reading order,
    // never its close while it has answers. A click hides the ring, the next Tab shows
    // it; Enter acts on the answer that shows the ring.
    void popUpZeigtFokusSofort_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<bool>("nachTasten");
        QTest::addColumn<QString>("erwartet");
        const std::pair<const char*, const char*> arten[] = {
            {"answers", "antwort-0"},
            {"close and answers", "antwort-0"},
            {"field and answers", "feld"},
            {"close only", "zu"},
        };
        for (const auto& [art, erwartet] : arten)
            for (bool rtl : {false, true})
                for (bool nachTasten : {false, true})
                    QTest::addRow("%s %s %s", art, rtl ? "rtl" : "ltr", nachTasten ? "after keys" : "no input yet")
                        << QString::fromLatin1(art) << rtl << nachTasten << QString::fromLatin1(erwartet);
    }
    void popUpZeigtFokusSofort()
    {
        QFETCH(QString, art);
        QFETCH(bool, rtl);
        QFETCH(bool, nachTasten);
        QFETCH(QString, erwartet);
        Tastatur::einrichten();
        Fokusring::setzeEingabe(nachTasten ? Fokusring::Eingabe::tasten : Fokusring::Eingabe::keine);
        m_fenster = std::make_unique<QWidget>();
        m_fenster->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        auto* nav = new Navigator(m_fenster.get());
        auto* l = new QVBoxLayout(m_fenster.get());
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(nav);
        m_fenster->resize(480, 420);
        m_fenster->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_fenster.get()));
        m_fenster->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_fenster.get()));
        nav->setRoot(new QWidget);

        auto* dialog = new MaterialDialog(QStringLiteral("Termin bestätigen"), QStringLiteral("Kommen Sie am Montag?"));
        if (art.startsWith(QLatin1String("close"))) {
            // A close at the end of the title line, the first stop in reading order.
            auto* kopf = new QWidget;
            auto* zeile = new QHBoxLayout(kopf);
            zeile->addStretch(1);
            auto* zu = new IconKnopf(QStringLiteral("close"), QStringLiteral("Schließen"));
            zu->setObjectName(QStringLiteral("zu"));
            Tastatur::alsWegZurueck(zu);
            zeile->addWidget(zu);
            dialog->setInhalt(kopf);
        }
        if (art.startsWith(QLatin1String("field"))) {
            auto* feld = new TextFeld(QStringLiteral("Uhrzeit"));
            feld->zeile()->setObjectName(QStringLiteral("feld"));
            dialog->setInhalt(feld);
        }
        int geklickt = -1;
        if (art != QLatin1String("close only"))
            for (int i = 0; i < 2; ++i) {
                Knopf* k =
                    dialog->addAktion(i == 0 ? QStringLiteral("Nein") : QStringLiteral("Ja"), Knopf::Art::text, i == 1);
                k->setObjectName(QStringLiteral("antwort-%1").arg(i));
                connect(k, &QAbstractButton::clicked, this, [&geklickt, i] { geklickt = i; });
            }
        nav->push(dialog, Route::dialog());
        QApplication::processEvents();

        // Before any key: the focus is where the member starts, and shows.
        QVERIFY(test::bildSpeichern(m_fenster.get(), QStringLiteral("popup-fokus-%1.png")
                                                         .arg(QString::fromLatin1(QTest::currentDataTag()))
                                                         .replace(u' ', u'-')));
        QWidget* fokus = QApplication::focusWidget();
        QVERIFY(fokus);
        QCOMPARE(fokus->objectName(), erwartet);
        QVERIFY(Fokusring::perTastatur());
        if (erwartet != QLatin1String("feld")) {
            const QStringList ring = test::ringFehler(fokus);
            QVERIFY2(ring.isEmpty(), qPrintable(ring.join(u'\n')));
            Fokusring::setzeEingabe(nachTasten ? Fokusring::Eingabe::tasten : Fokusring::Eingabe::keine);
        }
        const QStringList offen = test::oeffnungsFehler(dialog);
        QVERIFY2(offen.isEmpty(), qPrintable(offen.join(u'\n')));

        // A click on the pop-up's surface hides the ring; the next Tab brings it back.
        const QImage mit = bild(fokus);
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(!Fokusring::perTastatur());
        // (A field keeps showing its focus by its line.)
        QVERIFY(erwartet == QLatin1String("feld") || bild(fokus) != mit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(Fokusring::perTastatur());
        QVERIFY(Fokusring::sichtbar(QApplication::focusWidget()));

        // Enter answers with the control that shows the ring, and with no other.
        if (erwartet == QLatin1String("antwort-0")) {
            auto* erste = dialog->findChild<QWidget*>(QStringLiteral("antwort-0"));
            erste->setFocus(Qt::TabFocusReason);
            QTest::keyClick(erste, Qt::Key_Return);
            QCOMPARE(geklickt, 0);
        }
    }

    // Arrow keys move within segmented buttons and a tab bar, the way the row
    // runs on the screen (mirrored right to left), and select what they reach.
    void pfeileInGruppen_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("ltr") << false;
        QTest::newRow("rtl") << true;
    }
    void pfeileInGruppen()
    {
        QFETCH(bool, rtl);
        SegmentKnoepfe* segmente = nullptr;
        EigeneReiter* reiter = nullptr;
        QWidget* w = aufbauen(
            [&](QWidget* p) {
                auto* box = new QWidget(p);
                auto* l = new QVBoxLayout(box);
                segmente = new SegmentKnoepfe(box);
                for (const char* t : {"Tag", "Woche", "Monat"})
                    segmente->addSegment(QString::fromLatin1(t), QString::fromLatin1(t));
                l->addWidget(segmente);
                reiter = new EigeneReiter(box);
                for (const char* t : {"Zu tun", "Erledigt", "Alle"})
                    reiter->addTab(QString::fromLatin1(t));
                l->addWidget(reiter);
                return box;
            },
            rtl);
        QVERIFY(w);
        const Qt::Key vor = rtl ? Qt::Key_Left : Qt::Key_Right;
        const Qt::Key zurueck = rtl ? Qt::Key_Right : Qt::Key_Left;

        QTest::keyClick(m_davor, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), segmente->segment(0));
        QTest::keyClick(QApplication::focusWidget(), vor);
        QCOMPARE(QApplication::focusWidget(), segmente->segment(1));
        QCOMPARE(segmente->auswahl(), 1);
        QTest::keyClick(QApplication::focusWidget(), vor);
        QCOMPARE(QApplication::focusWidget(), segmente->segment(2));
        QCOMPARE(segmente->auswahl(), 2);
        QTest::keyClick(QApplication::focusWidget(), zurueck);
        QCOMPARE(QApplication::focusWidget(), segmente->segment(1));
        QCOMPARE(segmente->auswahl(), 1);
        // The selected segment shows its ring.
        QVERIFY(Fokusring::sichtbar(segmente->segment(1)));

        reiter->setFocus(Qt::TabFocusReason);
        QCOMPARE(reiter->currentIndex(), 0);
        QTest::keyClick(reiter, vor);
        QCOMPARE(reiter->currentIndex(), 1);
        QTest::keyClick(reiter, vor);
        QCOMPARE(reiter->currentIndex(), 2);
        QTest::keyClick(reiter, zurueck);
        QCOMPARE(reiter->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), reiter);
    }
};

QTEST_MAIN(TestTastatur)
#include "test_tastatur.moc"
