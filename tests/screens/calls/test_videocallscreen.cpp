#include "AnrufAnlage.h"
#include "Bildschirmfoto.h"
#include "FakeUhr.h"
#include "Fenster.h"

#include "l10n/AppLocalizations.h"
#include "screens/calls/VideoCallScreen.h"
#include "services/LanguageService.h"
#include "services/platform/rtc/MedienStrom.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Responsive.h"
#include "widgets/calls/AnrufTeile.h"

#include <QLabel>
#include <QPainter>
#include <QTest>

using namespace norvana;

namespace {

QString textVideocallscreen(const QWidget& s, const char* schluessel)
{
    auto* l = s.findChild<QLabel*>(QLatin1String(schluessel));
    return l ? l->text() : QStringLiteral("<none>");
}

QImage testbild(QColor farbe, QSize groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(farbe);
    QPainter p(&bild);
    p.fillRect(QRect(groesse.width() / 2, 0, groesse.width() / 8, groesse.height()), farbe.lighter(150));
    return bild;
}

// A root route with one screen under the video screen.
struct Stapel {
    Navigator nav;
    QPointer<VideoCallScreen> schirm;

    explicit Stapel(const QString& name = QStringLiteral("Frau Berg"))
    {
        nav.resize(900, 640);
        nav.setRoot(new QWidget);
        auto* darunter = new QWidget;
        darunter->setObjectName(QStringLiteral("darunter"));
        nav.push(darunter);
        schirm = new VideoCallScreen(name);
        nav.push(schirm);
    }
};

} // namespace

class TestVideoCallScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Animation::setAktiv(false);
        MaterialIcons::laden();
    }

    void init() { Dienste::setze<LanguageService>(std::make_shared<LanguageService>()); }

    void cleanup()
    {
        Dienste::zuruecksetzen();
        Plattform::zuruecksetzen();
    }

    void dauerformat_data()
    {
        QTest::addColumn<qint64>("sekunden");
        QTest::addColumn<QString>("text");
        QTest::newRow("3,725 s") << qint64(3725) << "01:02:05";
        QTest::newRow("under an hour") << qint64(3599) << "59:59";
        QTest::newRow("ten hours") << qint64(36000) << "10:00:00";
    }

    void dauerformat()
    {
        QFETCH(qint64, sekunden);
        QFETCH(QString, text);
        QCOMPARE(VideoCallScreen::_fmt(sekunden), text);
    }

    // The timer starts with inCall and counts from zero.
    void dauerAbImGespraech()
    {
        test::FakeUhr uhr;
        test::AnrufAnlage a;
        a.anrufen(true);
        Stapel s;
        QCOMPARE(textVideocallscreen(*s.schirm, "video-dauer"), AppLocalizations::get().calling());
        QCOMPARE(textVideocallscreen(*s.schirm, "video-platzhalter-name"), AppLocalizations::get().calling());
        a.beantworten();
        a.verbinden();
        QCOMPARE(a.anruf().callState(), CallState::inCall);
        QCOMPARE(textVideocallscreen(*s.schirm, "video-dauer"), QStringLiteral("00:00"));
        QCOMPARE(textVideocallscreen(*s.schirm, "video-platzhalter-name"), QStringLiteral("Frau Berg"));
        uhr.vorspulen(3000);
        QCOMPARE(textVideocallscreen(*s.schirm, "video-dauer"), QStringLiteral("00:03"));
    }

    // Opened during a running call it shows the time since the call began
    // and counts on at once, without waiting for another state change.
    void geoeffnetImLaufendenGespraech()
    {
        test::FakeUhr uhr;
        test::AnrufAnlage a;
        a.imGespraech(true);
        uhr.setzeZeit(uhr.jetztZeit().addSecs(3725));
        Stapel s;
        QCOMPARE(s.schirm->dauerSekunden(), 3725);
        QCOMPARE(textVideocallscreen(*s.schirm, "video-dauer"), QStringLiteral("01:02:05"));
        uhr.vorspulen(1000);
        QCOMPARE(textVideocallscreen(*s.schirm, "video-dauer"), QStringLiteral("01:02:06"));
    }

    // Hang-up pops the screen; the idle state that follows pops nothing more.
    void auflegenSchliesstEinmal()
    {
        test::FakeUhr uhr;
        test::AnrufAnlage a;
        a.imGespraech(true);
        Stapel s;
        s.nav.show();
        QCOMPARE(s.nav.depth(), 3);
        test::Fenster f(s.schirm);
        QVERIFY(f.klicken(QStringLiteral("video-auflegen")));
        QCOMPARE(a.anruf().callState(), CallState::idle);
        QCOMPARE(s.nav.depth(), 2);
        QCOMPARE(s.nav.current()->objectName(), QStringLiteral("darunter"));
    }

    // The caller hangs up while the renderers still start: the screen goes.
    void idleWaehrendInitSchliesst()
    {
        test::FakeUhr uhr;
        test::AnrufAnlage a;
        a.rtc->darstellerHaengen = true;
        a.imGespraech(true);
        Stapel s;
        QVERIFY(!s.schirm->renderersReady());
        a.anruf().handleCallEnded();
        QCOMPARE(s.nav.depth(), 2);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!s.schirm);
    }

    void renderer()
    {
        test::FakeUhr uhr;
        test::AnrufAnlage a;
        a.imGespraech(true);
        Stapel s;
        QVERIFY(s.schirm->renderersReady());
        QCOMPARE(a.rtc->darsteller.size(), 2);
        auto* lokal = a.rtc->darsteller[0].data();
        auto* fern = a.rtc->darsteller[1].data();
        QCOMPARE(lokal->quelle(), a.anruf().localStream());
        // No remote video yet: the placeholder.
        QVERIFY(!s.schirm->findChild<QWidget*>(QStringLiteral("video-fern"))->isVisibleTo(s.schirm));
        auto strom = std::make_shared<MedienStrom>(QStringLiteral("fern"));
        strom->spurHinzufuegen(std::make_shared<MedienSpur>(QStringLiteral("video"), QStringLiteral("Kamera")));
        emit a.anruf().remoteStreamStream(strom);
        QCOMPARE(fern->quelle(), strom);
        QVERIFY(s.schirm->findChild<QWidget*>(QStringLiteral("video-fern"))->isVisibleTo(s.schirm));
        // The preview: mirrored, the own picture while the camera is on.
        QVERIFY(s.schirm->findChild<VideoFlaeche*>(QStringLiteral("video-eigen"))->gespiegelt());
        QVERIFY(!s.schirm->findChild<VideoFlaeche*>(QStringLiteral("video-fern"))->gespiegelt());
        QVERIFY(s.schirm->findChild<QWidget*>(QStringLiteral("video-eigen"))->isVisibleTo(s.schirm));
        test::Fenster f(s.schirm);
        s.nav.show();
        QVERIFY(f.klicken(QStringLiteral("video-kamera")));
        QVERIFY(a.anruf().isCameraOff());
        QVERIFY(!s.schirm->findChild<QWidget*>(QStringLiteral("video-eigen"))->isVisibleTo(s.schirm));
        QVERIFY(s.schirm->findChild<QWidget*>(QStringLiteral("video-kamera-aus"))->isVisibleTo(s.schirm));
        QVERIFY(s.schirm->findChild<QWidget*>(QStringLiteral("video-fern"))->isVisibleTo(s.schirm));
        QCOMPARE(s.schirm->findChild<Rundknopf*>(QStringLiteral("video-kamera"))->symbol(),
                 QStringLiteral("videocam_off"));
    }

    void freigabeBeimSchliessen_data()
    {
        QTest::addColumn<bool>("wirft");
        QTest::newRow("clean") << false;
        QTest::newRow("dispose fails") << true;
    }

    // Both renderers are detached and released, also when one fails to release.
    void freigabeBeimSchliessen()
    {
        QFETCH(bool, wirft);
        test::FakeUhr uhr;
        test::AnrufAnlage a;
        a.imGespraech(true);
        QPointer<test::FakeVideoDarsteller> lokal;
        QPointer<test::FakeVideoDarsteller> fern;
        {
            VideoCallScreen s(QStringLiteral("Frau Berg"));
            lokal = a.rtc->darsteller[0];
            fern = a.rtc->darsteller[1];
            lokal->freigebenWirft = wirft;
            if (wirft)
                QTest::ignoreMessage(QtDebugMsg, "VideoCallScreen: Renderer-Freigabe schlug fehl: renderer dispose failed");
        }
        QVERIFY(!lokal);
        QVERIFY(!fern);
    }

    void steuerungenSkalieren_data()
    {
        QTest::addColumn<int>("breite");
        QTest::newRow("small window") << 500;
        QTest::newRow("wide window") << 1600;
    }

    void steuerungenSkalieren()
    {
        QFETCH(int, breite);
        test::FakeUhr uhr;
        test::AnrufAnlage a;
        a.imGespraech(true);
        Navigator nav;
        nav.resize(breite, 800);
        auto* s = new VideoCallScreen(QStringLiteral("Frau Berg"));
        nav.setRoot(s);
        nav.show();
        QCoreApplication::processEvents();
        const double skala = Responsive::uiScale(s);
        for (const char* k : {"video-mikrofon", "video-kamera", "video-wechseln", "video-auflegen"})
            QCOMPARE(s->findChild<Rundknopf*>(QLatin1String(k))->durchmesser(), 60 * skala);
        QCOMPARE(s->vorschau()->size(), QSize(108, 156));
        QCOMPARE(s->vorschau()->geometry().topRight(), QPoint(breite - 16 - 1, 48));
    }

    void mikrofon()
    {
        test::FakeUhr uhr;
        test::AnrufAnlage a;
        a.imGespraech(true);
        Navigator nav;
        nav.resize(900, 640);
        auto* s = new VideoCallScreen(QStringLiteral("Frau Berg"));
        nav.setRoot(s);
        nav.show();
        test::Fenster f(s);
        QVERIFY(f.klicken(QStringLiteral("video-mikrofon")));
        QVERIFY(a.anruf().isMuted());
        QCOMPARE(textVideocallscreen(*s, "video-mikrofon-text"), AppLocalizations::get().micMuted());
        QCOMPARE(s->findChild<Rundknopf*>(QStringLiteral("video-mikrofon"))->symbol(), QStringLiteral("mic_off"));
    }

    void bild()
    {
        test::themaSetzen(false);
        test::FakeUhr uhr;
        test::AnrufAnlage a;
        a.imGespraech(true);
        uhr.setzeZeit(uhr.jetztZeit().addSecs(3725));
        Navigator nav;
        nav.resize(900, 640);
        auto* s = new VideoCallScreen(QStringLiteral("Frau Berg"));
        nav.setRoot(s);
        auto strom = std::make_shared<MedienStrom>(QStringLiteral("fern"));
        strom->spurHinzufuegen(std::make_shared<MedienSpur>(QStringLiteral("video"), QStringLiteral("Kamera")));
        emit a.anruf().remoteStreamStream(strom);
        a.rtc->darsteller[1]->bildMelden(testbild(QColor(0xFF335577), QSize(1280, 720)));
        a.rtc->darsteller[0]->bildMelden(testbild(QColor(0xFF775533), QSize(640, 480)));
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        QCoreApplication::processEvents();
        QVERIFY(test::bildSpeichern(&nav, QStringLiteral("anruf-video.png")));
    }
};

QTEST_MAIN(TestVideoCallScreen)
#include "test_videocallscreen.moc"
