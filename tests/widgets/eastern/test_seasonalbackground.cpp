#include "Bildschirmfoto.h"
#include "FakeUhr.h"

#include "l10n/AppLocalizations.h"
#include "models/chat/ChatZeile.h"
#include "services/Dienste.h"
#include "services/chat/SchnellantwortenMitgliedService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "utils/Json.h"
#include "widgets/chat/ChatFenster.h"
#include "widgets/dashboard/StartNavigation.h"
#include "widgets/eastern/SeasonalBackground.h"

#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <ctime>

using namespace norvana;

namespace {

const QDateTime kApril(QDate(2026, 4, 10), QTime(12, 0));
const QDateTime kMai(QDate(2026, 5, 10), QTime(12, 0));

QList<QWidget*> baum(QWidget* w)
{
    return w->findChildren<QWidget*>();
}

ChatFensterZustand chatMit(int anzahl)
{
    ChatFensterZustand z;
    z.isLoading = false;
    const QDateTime anfang(QDate(2026, 4, 1), QTime(8, 0));
    for (int i = 0; i < anzahl; ++i) {
        Json j = Json::object();
        j["id"] = i + 1;
        j["message"] =
            json::s(QStringLiteral("Nachricht Nummer %1 mit etwas Text, damit die Blase Platz braucht.").arg(i));
        j["is_own"] = i % 2 == 1;
        j["status"] = "read";
        j["sender_name"] = "Sabine Krüger";
        j["created_at"] = json::s(anfang.addSecs(qint64(i) * 600).toString(Qt::ISODate));
        z.messages << *ChatZeile::ausJson(j);
    }
    return z;
}

} // namespace

class TestSeasonalBackground : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;

private slots:
    void initTestCase()
    {
        // A zone an hour or two ahead of UTC: a local April can still be a UTC March.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        m_uhr = std::make_unique<test::FakeUhr>(kMai);
        Animation::setAktiv(false);
        MaterialIcons::laden();
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        test::themaSetzen(false);
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        Dienste::setze<SchnellantwortenMitgliedService>(SchnellantwortenMitgliedService::standard());
    }

    void cleanupTestCase()
    {
        Dienste::zuruecksetzen();
        Plattform::zuruecksetzen();
        m_uhr.reset();
        AppLocalizations::setCurrent(nullptr);
    }

    void init() { m_uhr->setzeZeit(kMai); }

    void saison_data()
    {
        QTest::addColumn<QDateTime>("zeit");
        QTest::addColumn<bool>("ostern");
        QTest::newRow("31 March 23:59") << QDateTime(QDate(2026, 3, 31), QTime(23, 59)) << false;
        QTest::newRow("1 April 00:00") << QDateTime(QDate(2026, 4, 1), QTime(0, 0)) << true;
        QTest::newRow("30 April 23:59") << QDateTime(QDate(2026, 4, 30), QTime(23, 59)) << true;
        QTest::newRow("1 May 00:00") << QDateTime(QDate(2026, 5, 1), QTime(0, 0)) << false;
        // The same instants written in UTC: the local calendar decides.
        QTest::newRow("UTC still March, local April") << QDateTime(QDate(2026, 3, 31), QTime(22, 30), Qt::UTC) << true;
        QTest::newRow("UTC still April, local May") << QDateTime(QDate(2026, 4, 30), QTime(22, 30), Qt::UTC) << false;
        QTest::newRow("UTC already April, local April") << QDateTime(QDate(2026, 4, 1), QTime(0, 30), Qt::UTC) << true;
        QTest::newRow("another year") << QDateTime(QDate(2031, 4, 15), QTime(9, 0)) << true;
    }
    void saison()
    {
        QFETCH(QDateTime, zeit);
        QFETCH(bool, ostern);
        m_uhr->setzeZeit(zeit);
        QCOMPARE(SeasonalBackground::isEasterSeason(), ostern);
        // The dashboard's bar asks the same at its build.
        StartNavigation leiste(StartZiel::start, 0, 0, 0, {});
        QCOMPARE(leiste.osterDeko(), ostern);
    }

    // An open dashboard's bar takes the decoration on at the start of April and off at its end.
    void leisteFolgtDemMonat()
    {
        m_uhr->setzeZeit(QDateTime(QDate(2026, 3, 31), QTime(23, 0)));
        StartNavigation leiste(StartZiel::start, 0, 0, 0, {});
        leiste.resize(720, qRound(StartNavigation::_hoehe()));
        const QImage maerz = leiste.grab().toImage();
        QVERIFY(!leiste.osterDeko());
        m_uhr->vorspulen(59 * 60 * 1000);
        QVERIFY(!leiste.osterDeko());
        m_uhr->vorspulen(2 * 60 * 1000);
        QVERIFY(leiste.osterDeko());
        QVERIFY(leiste.grab().toImage() != maerz);
        m_uhr->vorspulen(qint64(30) * 24 * 3600 * 1000);
        QCOMPARE(Uhr::jetzt().date(), QDate(2026, 5, 1));
        QVERIFY(!leiste.osterDeko());
        QCOMPARE(leiste.grab().toImage(), maerz);
    }

    void leisteImApril()
    {
        m_uhr->setzeZeit(kApril);
        for (const bool dunkel : {false, true}) {
            test::themaSetzen(dunkel);
            QList<StartZiel> gewaehlt;
            StartNavigation leiste(StartZiel::start, 3, 0, 12, [&](StartZiel z) { gewaehlt << z; });
            leiste.resize(720, qRound(StartNavigation::_hoehe()));
            leiste.show();
            QVERIFY(QTest::qWaitForWindowExposed(&leiste));
            QVERIFY(leiste.osterDeko());
            // The decoration lies under the destinations and takes no click.
            auto* termine = leiste.findChild<QWidget*>(QStringLiteral("start-ziel-termine"));
            QTest::mouseClick(leiste.windowHandle(), Qt::LeftButton, {},
                              termine->mapTo(&leiste, termine->rect().center()));
            QCOMPARE(gewaehlt, QList<StartZiel>({StartZiel::termine}));
            test::bildSpeichern(&leiste, dunkel ? QStringLiteral("oster-leiste-dunkel.png")
                                                : QStringLiteral("oster-leiste-hell.png"));
        }
        test::themaSetzen(false);
    }

    void ausserhalbKeinWidget()
    {
        QWidget flaeche;
        auto* l = new QVBoxLayout(&flaeche);
        l->addWidget(new QPushButton(QStringLiteral("Anmelden")));
        const QList<QWidget*> vorher = baum(&flaeche);
        for (const bool behind : {false, true}) {
            auto* saison = new SeasonalBackground(&flaeche, behind);
            QVERIFY(!saison->szene());
            QCOMPARE(baum(&flaeche), vorher);
            saison->aktualisieren();
            QCOMPARE(baum(&flaeche), vorher);
            delete saison;
        }
    }

    void aprilUndWiederWeg()
    {
        QWidget flaeche;
        flaeche.resize(400, 300);
        auto* l = new QVBoxLayout(&flaeche);
        auto* knopf = new QPushButton(QStringLiteral("Anmelden"));
        l->addWidget(knopf);
        flaeche.show();
        QVERIFY(QTest::qWaitForWindowExposed(&flaeche));
        const QList<QWidget*> vorher = baum(&flaeche);
        auto* ueber = new SeasonalBackground(&flaeche, false);
        m_uhr->setzeZeit(kApril);
        ueber->aktualisieren();
        EasterSzene* szene = ueber->szene();
        QVERIFY(szene);
        QCOMPARE(szene->parentWidget(), &flaeche);
        QCOMPARE(szene->geometry(), flaeche.rect());
        QVERIFY(szene->testAttribute(Qt::WA_TransparentForMouseEvents));
        // Over the content: the last of the area's children.
        QCOMPARE(flaeche.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).last(), szene);
        // A control added later is still under the scene.
        l->addWidget(new QPushButton(QStringLiteral("Neu")));
        QCOMPARE(flaeche.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).last(), szene);
        flaeche.resize(500, 250);
        QCOMPARE(szene->geometry(), flaeche.rect());
        // The same update in April keeps the layer; the next one in May removes it.
        ueber->aktualisieren();
        QCOMPARE(ueber->szene(), szene);
        m_uhr->setzeZeit(QDateTime(QDate(2026, 5, 1), QTime(0, 0)));
        ueber->aktualisieren();
        QVERIFY(!ueber->szene());
        QCOMPARE(baum(&flaeche).size(), vorher.size() + 1);
    }

    void helligkeit()
    {
        m_uhr->setzeZeit(kApril);
        QWidget flaeche;
        flaeche.resize(300, 200);
        SeasonalBackground saison(&flaeche, false);
        QCOMPARE(saison.szene()->maler().brightness(), Brightness::light);
        test::themaSetzen(true);
        QCOMPARE(saison.szene()->maler().brightness(), Brightness::dark);
        test::themaSetzen(false);
        QCOMPARE(saison.szene()->maler().brightness(), Brightness::light);
    }

    void klickDurchDieSzene()
    {
        m_uhr->setzeZeit(kApril);
        QWidget fenster;
        fenster.resize(400, 300);
        auto* l = new QVBoxLayout(&fenster);
        auto* knopf = new QPushButton(QStringLiteral("Anmelden"));
        knopf->setMinimumHeight(80);
        l->addWidget(knopf);
        auto* saison = new SeasonalBackground(&fenster, false);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QVERIFY(saison->szene()->isVisible());
        const QPoint mitte = knopf->geometry().center();
        QCOMPARE(fenster.childAt(mitte), knopf);
        QSignalSpy geklickt(knopf, &QPushButton::clicked);
        // Through the window, as a real click arrives: the scene lies over the button.
        QTest::mouseClick(fenster.windowHandle(), Qt::LeftButton, {}, mitte);
        QCOMPARE(geklickt.size(), 1);
        test::bildSpeichern(&fenster, QStringLiteral("oster-szene-ueber.png"));
    }

    void chatListeScrolltHinter()
    {
        m_uhr->setzeZeit(kApril);
        ChatFenster fenster(chatMit(60));
        fenster.resize(700, 600);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QListView* liste = fenster.liste();
        auto* szene = liste->findChild<EasterSzene*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(szene);
        // Behind the rows: under the list's viewport.
        QCOMPARE(liste->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first(), szene);
        QCOMPARE(szene->geometry(), liste->rect());
        QScrollBar* leiste = liste->verticalScrollBar();
        QVERIFY(leiste->maximum() > 0);
        QTRY_COMPARE(leiste->value(), leiste->maximum());
        const int vorher = leiste->value();
        const QPoint innen = liste->viewport()->mapTo(&fenster, liste->viewport()->rect().center());
        QWheelEvent rad(innen, fenster.mapToGlobal(innen), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(fenster.windowHandle(), &rad);
        QTRY_VERIFY(leiste->value() < vorher);
        for (const bool dunkel : {false, true}) {
            test::themaSetzen(dunkel);
            QCoreApplication::processEvents();
            test::bildSpeichern(&fenster, dunkel ? QStringLiteral("oster-chat-dunkel.png")
                                                 : QStringLiteral("oster-chat-hell.png"));
        }
        test::themaSetzen(false);
        // Out of April the next update drops it.
        m_uhr->setzeZeit(kMai);
        fenster.setzeZustand(chatMit(60));
        QVERIFY(!liste->findChild<EasterSzene*>());
    }

    void leereFlaeche()
    {
        m_uhr->setzeZeit(kApril);
        QWidget fenster;
        fenster.resize(300, 200);
        auto* l = new QVBoxLayout(&fenster);
        auto* flaeche = new QWidget;
        flaeche->setFixedSize(0, 0);
        l->addWidget(flaeche);
        auto* saison = new SeasonalBackground(flaeche, false);
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QVERIFY(saison->szene());
        QCOMPARE(saison->szene()->size(), QSize(0, 0));
        (void)fenster.grab();
    }
};

QTEST_MAIN(TestSeasonalBackground)
#include "test_seasonalbackground.moc"
