#include "AnrufAnlage.h"
#include "Tastaturweg.h"
#include "Bedienbarkeit.h"
#include "Bildschirmfoto.h"
#include "FakeFensterManager.h"
#include "FakeUhr.h"
#include "Fenster.h"
#include "services/Dienste.h"

#include "services/LanguageService.h"
#include "services/calls/AnrufRueckweg.h"
#include "toolkit/Animation.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "widgets/calls/AnrufDesktop.h"
#include "widgets/calls/AnrufKarte.h"
#include "widgets/calls/AnrufOverlay.h"
#include "widgets/calls/AnrufTeile.h"

#include <QLabel>
#include <QTest>

using namespace norvana;

namespace {

// A route with some content, so that the blur has something to show.
QWidget* seite(const QString& name)
{
    auto* w = new QWidget;
    w->setObjectName(name);
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#%1{background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #1565c0,stop:1 "
                                    "#ef6c00);}")
                         .arg(name));
    auto* l = new QLabel(QStringLiteral("Willkommen zurück, hier ist Ihr Überblick"), w);
    l->setStyleSheet(QStringLiteral("color:white;font-size:22px;"));
    l->move(20, 30);
    return w;
}

} // namespace

class TestAnrufOverlay : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<test::AnrufAnlage> m_anlage;
    std::unique_ptr<Navigator> m_nav;
    std::shared_ptr<test::FakeFensterManager> m_fenster;

    AnrufKarte* karte() const { return Dienste::hole<AnrufOverlay>().karte(); }
    VoiceCallService& anruf() { return m_anlage->anruf(); }

    void fenster(int breite, int hoehe = 600)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(breite, hoehe);
        m_nav->setRoot(seite(QStringLiteral("start")));
        m_nav->show();
    }

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }

    void init()
    {
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        m_uhr = std::make_unique<test::FakeUhr>();
        m_anlage = std::make_unique<test::AnrufAnlage>();
        m_fenster = std::make_shared<test::FakeFensterManager>();
        Plattform::setze<FensterManager>(m_fenster);
        Dienste::hole<AnrufRueckweg>().setzen(nullptr);
        AnrufDesktop::zuruecksetzen();
        fenster(800);
        AnrufOverlay::aktivieren();
    }

    void cleanup()
    {
        AnrufOverlay::zuruecksetzen();
        Dienste::hole<AnrufRueckweg>().setzen(nullptr);
        m_nav.reset();
        m_anlage.reset();
        m_uhr.reset();
        Dienste::zuruecksetzen();
        Plattform::zuruecksetzen();
    }

    void geometrie_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("kartenBreite");
        QTest::addColumn<int>("x");
        QTest::newRow("300 wide") << 300 << 284 << 8;
        QTest::newRow("336 wide") << 336 << 320 << 8;
        QTest::newRow("800 wide") << 800 << 320 << 240;
    }

    void geometrie()
    {
        QFETCH(int, breite);
        QFETCH(int, kartenBreite);
        QFETCH(int, x);
        m_nav->resize(breite, 600);
        m_anlage->anrufen();
        QVERIFY(karte());
        QCOMPARE(karte()->geometry(), QRect(x, 12, kartenBreite, 76));
    }

    void ziehenBleibtImFenster_data()
    {
        QTest::addColumn<int>("breite");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QPoint>("ort");
        QTest::newRow("300: far left") << 300 << QPoint(-2000, 0) << QPoint(8, 12);
        QTest::newRow("300: far right") << 300 << QPoint(2000, 0) << QPoint(8, 12);
        QTest::newRow("800: far left") << 800 << QPoint(-2000, 0) << QPoint(8, 12);
        QTest::newRow("800: far right") << 800 << QPoint(2000, 0) << QPoint(800 - 320 - 8, 12);
        QTest::newRow("800: far up") << 800 << QPoint(0, -500) << QPoint(240, 8);
        QTest::newRow("800: far down") << 800 << QPoint(0, 5000) << QPoint(240, 600 - 76 - 8);
        QTest::newRow("800: a little") << 800 << QPoint(-40, 30) << QPoint(200, 42);
    }

    void ziehenBleibtImFenster()
    {
        QFETCH(int, breite);
        QFETCH(QPoint, delta);
        QFETCH(QPoint, ort);
        m_nav->resize(breite, 600);
        m_anlage->anrufen();
        Dienste::hole<AnrufOverlay>().verschieben(delta);
        QCOMPARE(karte()->pos(), ort);
    }

    // A real drag with the mouse moves the card by the pointer's way.
    void ziehenMitDerMaus()
    {
        m_anlage->anrufen();
        AnrufKarte* k = karte();
        const QPoint start(20, 38);
        QTest::mousePress(k, Qt::LeftButton, {}, start);
        QMouseEvent zug(QEvent::MouseMove, QPointF(start + QPoint(-50, 40)), k->mapToGlobal(QPointF(start + QPoint(-50, 40))),
                        Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(k, &zug);
        QTest::mouseRelease(k, Qt::LeftButton, {}, start + QPoint(-50, 40));
        QCOMPARE(k->pos(), QPoint(190, 52));
    }

    // calling, then an incoming call through ringing, connecting and inCall.
    void zustaende()
    {
        m_anlage->anrufen();
        QVERIFY(karte());
        QCOMPARE(karte()->titel()->text(), QStringLiteral("Wird verbunden …"));
        anruf().endCall();
        QVERIFY(!karte());

        m_anlage->klingeln();
        QCOMPARE(anruf().callState(), CallState::ringing);
        QVERIFY(!karte());
        auto annahme = m_anlage->annehmenHaengend();
        QCOMPARE(anruf().callState(), CallState::connecting);
        QPointer<AnrufKarte> erste = karte();
        QVERIFY(erste);
        QCOMPARE(erste->titel()->text(), QStringLiteral("Wird verbunden …"));
        m_anlage->weiter();
        QVERIFY(annahme->abwarten());
        QVERIFY(annahme->wert());
        m_anlage->verbinden();
        QCOMPARE(anruf().callState(), CallState::inCall);
        QCOMPARE(karte(), erste.data());
        QCOMPARE(erste->titel()->text(), QStringLiteral("Anruf läuft"));
        QCOMPARE(m_nav->findChildren<AnrufKarte*>().size(), 1);
    }

    void unterdruecken()
    {
        m_anlage->imGespraech();
        Dienste::hole<AnrufOverlay>().verschieben(QPoint(-100, 100));
        QCOMPARE(karte()->pos(), QPoint(140, 112));
        AnrufOverlay::unterdruecken(true);
        QVERIFY(!karte());
        AnrufOverlay::unterdruecken(true);
        QVERIFY(!karte());
        AnrufOverlay::unterdruecken(false);
        QVERIFY(karte());
        QCOMPARE(karte()->pos(), QPoint(240, 12));
        QPointer<AnrufKarte> k = karte();
        AnrufOverlay::unterdruecken(false);
        QCOMPARE(karte(), k.data());
    }

    // Suppressed while the call starts: nothing shows until it is released.
    void unterdruecktBeimStart()
    {
        AnrufOverlay::unterdruecken(true);
        m_anlage->anrufen();
        QVERIFY(!karte());
        AnrufOverlay::unterdruecken(false);
        QVERIFY(karte());
    }

    void rueckweg_data()
    {
        QTest::addColumn<bool>("registriert");
        QTest::newRow("no way back") << false;
        QTest::newRow("way back") << true;
    }

    void rueckweg()
    {
        QFETCH(bool, registriert);
        int zurueck = 0;
        if (registriert)
            Dienste::hole<AnrufRueckweg>().setzen([&zurueck] { ++zurueck; });
        m_anlage->imGespraech();
        test::Fenster f(m_nav.get());
        QCOMPARE(f.mitText(QStringLiteral("Tippen für den Anruf")) != nullptr, registriert);
        QCOMPARE(test::Fenster::sichtbar(karte()->oeffnen()), registriert);
        if (registriert) {
            QCOMPARE(karte()->oeffnen()->toolTip(), QStringLiteral("Zurück zum Anruf"));
            QVERIFY(f.klicken(karte()->oeffnen()));
            QCOMPARE(zurueck, 1);
        }
    }

    void auflegen()
    {
        m_anlage->imGespraech();
        QCOMPARE(karte()->auflegen()->toolTip(), QStringLiteral("Auflegen"));
        QVERIFY(test::Fenster::klicken(karte()->auflegen()));
        QCOMPARE(anruf().callState(), CallState::idle);
        QVERIFY(!karte());
    }

    // Routes pushed after the card lie below it.
    void ueberSpaeterenRouten()
    {
        m_anlage->imGespraech();
        m_nav->push(seite(QStringLiteral("spaeter")));
        m_nav->push(new QWidget, Route::dialog());
        QCoreApplication::processEvents();
        QWidget* oben = nullptr;
        for (QObject* o : m_nav->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && w != static_cast<QWidget*>(m_nav->snackBars()))
                oben = w;
        QCOMPARE(oben, karte());
        QWidget* getroffen = m_nav->childAt(karte()->geometry().center());
        QVERIFY(getroffen == karte() || karte()->isAncestorOf(getroffen));
    }

    // Without a root window there is no card; the next state change tries again.
    void ohneNavigator()
    {
        m_nav.reset();
        m_anlage->klingeln();
        auto annahme = m_anlage->annehmenHaengend();
        QVERIFY(!karte());
        fenster(600);
        m_anlage->weiter();
        QVERIFY(annahme->abwarten());
        QVERIFY(annahme->wert());
        m_anlage->verbinden();
        QVERIFY(karte());
        QCOMPARE(karte()->parentWidget(), m_nav.get());
    }

    // While it rings the window comes to the front; every other state lets it go.
    void fensterBeimKlingeln()
    {
        m_anlage->klingeln();
        QCOMPARE(m_fenster->aufrufe, QStringList({"immer oben an", "zeigen", "fokussieren"}));
        anruf().rejectCall();
        QCOMPARE(m_fenster->aufrufe.last(), QStringLiteral("immer oben aus"));
        QVERIFY(!m_fenster->immerOben);
    }

    void bild()
    {
        test::themaSetzen(false);
        Dienste::hole<AnrufRueckweg>().setzen([] {});
        m_nav->resize(420, 300);
        m_anlage->imGespraech();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(m_nav.get(), QStringLiteral("anruf-karte.png")));
        QVERIFY(test::allesBenannt(m_nav.get()));
        QVERIFY(test::einmalPerTastatur(m_nav.get()));
    }
};

QTEST_MAIN(TestAnrufOverlay)
#include "test_anrufoverlay.moc"
