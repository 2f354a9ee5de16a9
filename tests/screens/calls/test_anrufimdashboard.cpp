#include "TestMetatypen.h"
#include "Abwarten.h"
#include "FakeFensterManager.h"
#include "MitgliedUmgebung.h"
#include "Fenster.h"
#include "TestVertrauen.h"

#include "l10n/AppLocalizations.h"
#include "screens/MitgliedDashboard.h"
#include "screens/calls/NativeCallScreen.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/calls/AnrufRueckweg.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Plattform.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "toolkit/Animation.h"
#include "toolkit/IconKnopf.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/SnackBarHost.h"
#include "widgets/calls/AnrufDesktop.h"
#include "widgets/calls/AnrufKarte.h"
#include "widgets/calls/AnrufOverlay.h"

#include <QLabel>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

CallOfferEvent angebot(qint64 gespraech)
{
    CallOfferEvent a;
    a.conversationId = gespraech;
    a.callerId = QStringLiteral("S-%1").arg(gespraech);
    a.callerName = QStringLiteral("Frau Berger");
    a.sdp = QStringLiteral("v=0\r\no=- 5 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n"
                           "m=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=rtpmap:111 opus/48000/2\r\na=sendrecv\r\n");
    return a;
}

} // namespace

// The dashboard's call screens: the ring screen for an offer, the call screen
// after accepting, the floating card kept away from it, the way back.
class TestAnrufImDashboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<MitgliedUmgebung> m_u;
    std::shared_ptr<ChatService> m_kanal;
    std::shared_ptr<FakeFensterManager> m_fenster;
    std::unique_ptr<Navigator> m_nav;
    QPointer<MitgliedDashboard> m_dash;

    TestServer& server() { return m_u->server(); }
    VoiceCallService& anrufe() { return Dienste::hole<VoiceCallService>(); }
    QString oben() const { return m_nav->current() ? m_nav->current()->objectName() : QString(); }

    // An offer, the ring screen, accepted and connected.
    void imGespraech()
    {
        emit m_kanal->callOfferStream(angebot(7));
        QCOMPARE(oben(), QStringLiteral("klingelschirm"));
        QVERIFY(Fenster(m_nav.get()).klicken(QStringLiteral("anruf-annehmen")));
        QVERIFY(bisWahr([&] { return oben() == u"anrufschirm"; }));
        m_u->rtc().letzte()->iceZustandMelden(QStringLiteral("connected"));
        QCOMPARE(anrufe().callState(), CallState::inCall);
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
        m_u = std::make_unique<MitgliedUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->dashboardDienste();
        m_kanal = m_u->kanalSetzen(MitgliedUmgebung::Kanal::abgewiesen, true);
        Plattform::setze<RtcSchicht>(m_u->rtcGeteilt());
        m_u->anrufeSetzen(MitgliedUmgebung::Relais::offen);
        m_fenster = std::make_shared<FakeFensterManager>();
        Plattform::setze<FensterManager>(m_fenster);
        AnrufDesktop::zuruecksetzen();
        Dienste::hole<AnrufRueckweg>().setzen(nullptr);
        server().antworte("POST", "/api/chat/start.php", TestServer::Antwort::json(R"({"success":false})"));
        MitgliedUmgebung::vordergrund();
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(900, 700);
        m_dash = new MitgliedDashboard("Erika Muster", "M-1", "erika@example.org", "active");
        m_nav->setRoot(m_dash);
        m_nav->show();
    }

    void cleanup()
    {
        if (m_dash)
            QVERIFY(m_u->sitzungBeenden(m_dash->sitzung()));
        else
            QVERIFY(m_u->ruhe());
        m_nav.reset();
        AnrufOverlay::zuruecksetzen();
        Dienste::hole<AnrufRueckweg>().setzen(nullptr);
        Dienste::zuruecksetzen();
        Plattform::zuruecksetzen();
        m_kanal.reset();
        m_u.reset();
    }

    void klingelschirm()
    {
        emit m_kanal->callOfferStream(angebot(7));
        QCOMPARE(anrufe().callState(), CallState::ringing);
        auto* ring = qobject_cast<NativeCallScreen*>(m_nav->current());
        QVERIFY(ring);
        QVERIFY(ring->klingelAnsicht());
        QCOMPARE(ring->felder().callerName, QStringLiteral("Frau Berger"));
        // The window comes to the front while it rings.
        QCOMPARE(m_fenster->aufrufe.mid(m_fenster->aufrufe.indexOf("immer oben an")),
                 QStringList({"immer oben an", "zeigen", "fokussieren"}));
        QVERIFY(!Dienste::hole<AnrufOverlay>().karte());
    }

    void ohneFokusKlingeltSofort_data()
    {
        QTest::addColumn<Qt::ApplicationState>("anwendung");
        QTest::addColumn<Hauptfensterzustand>("fenster");
        QTest::newRow("ohne Fokus") << Qt::ApplicationInactive << Hauptfensterzustand::sichtbar;
        QTest::newRow("minimiert") << Qt::ApplicationInactive << Hauptfensterzustand::minimiert;
    }
    // No click into the window is needed: the ring screen shows at once, the
    // window comes forward, and left alone the call is rejected after 60 s.
    void ohneFokusKlingeltSofort()
    {
        QFETCH(Qt::ApplicationState, anwendung);
        QFETCH(Hauptfensterzustand, fenster);
        AppLebenszyklus& leben = Dienste::hole<AppLebenszyklus>();
        leben.setHauptfenster(fenster);
        leben.setAnwendungsZustand(anwendung);
        QVERIFY(!leben.imVordergrund());
        m_fenster->aufrufe.clear();
        emit m_kanal->callOfferStream(angebot(7));
        QCOMPARE(anrufe().callState(), CallState::ringing);
        QCOMPARE(oben(), QStringLiteral("klingelschirm"));
        auto* ring = qobject_cast<NativeCallScreen*>(m_nav->current());
        QVERIFY(ring && ring->countdownLaeuft());
        QCOMPARE(m_fenster->aufrufe.mid(m_fenster->aufrufe.indexOf("immer oben an")),
                 QStringList({"immer oben an", "zeigen", "fokussieren"}));
        m_u->uhr().vorspulen(59000);
        QCOMPARE(anrufe().callState(), CallState::ringing);
        m_u->uhr().vorspulen(1000);
        QCOMPARE(anrufe().callState(), CallState::idle);
        QVERIFY(bisWahr([&] { return oben() != u"klingelschirm"; }));
        QVERIFY(!m_dash->sitzung().klingelschirmOffen());
        QVERIFY(!m_dash->sitzung().geparktesAnrufAngebot());
    }

    // Left alone, the ring screen rejects the call after 60 s and closes.
    void countdownLehntAb()
    {
        emit m_kanal->callOfferStream(angebot(7));
        m_u->uhr().vorspulen(59000);
        QCOMPARE(anrufe().callState(), CallState::ringing);
        m_u->uhr().vorspulen(1000);
        QCOMPARE(anrufe().callState(), CallState::idle);
        QVERIFY(bisWahr([&] { return oben() != u"klingelschirm"; }));
        QVERIFY(!m_dash->sitzung().klingelschirmOffen());
        QVERIFY(!m_fenster->immerOben);
    }

    void annehmenZeigtAnrufschirm()
    {
        imGespraech();
        QCOMPARE(m_nav->depth(), 2);
        auto* schirm = m_nav->current()->findChild<NativeCallScreen*>();
        QVERIFY(schirm);
        QVERIFY(!schirm->klingelAnsicht());
        QCOMPARE(schirm->felder().networkQuality, QStringLiteral("good"));
        // No floating card over the full call screen, and a way back to it.
        QVERIFY(!Dienste::hole<AnrufOverlay>().karte());
        QVERIFY(Dienste::hole<AnrufRueckweg>().vorhanden());
        // A toggle builds the screen anew with the service's flag.
        QVERIFY(Fenster(m_nav.get()).klicken(QStringLiteral("anruf-mikrofon")));
        QVERIFY(anrufe().isMuted());
        QVERIFY(bisWahr([&] {
            auto* s = m_nav->current()->findChild<NativeCallScreen*>();
            return s && s->isVisible() && s->felder().isMuted;
        }));
    }

    // Closed while the call runs: the card comes back and leads to the screen again.
    void kartePerRueckweg()
    {
        imGespraech();
        QVERIFY(m_nav->pop());
        QVERIFY(bisWahr([&] { return Dienste::hole<AnrufOverlay>().karte() != nullptr; }));
        QVERIFY(Fenster::klicken(Dienste::hole<AnrufOverlay>().karte()->oeffnen()));
        QCOMPARE(oben(), QStringLiteral("anrufschirm"));
        QVERIFY(!Dienste::hole<AnrufOverlay>().karte());
    }

    void auflegen()
    {
        imGespraech();
        QVERIFY(Fenster(m_nav.get()).klicken(QStringLiteral("anruf-auflegen")));
        QCOMPARE(anrufe().callState(), CallState::idle);
        QVERIFY(bisWahr([&] { return m_nav->depth() == 1; }));
        QVERIFY(!Dienste::hole<AnrufOverlay>().karte());
    }

    // A blocked microphone: the ring screen goes and the notice shows.
    void mikrofonGesperrt()
    {
        m_u->rtc().medienFehler = {QStringLiteral("NotAllowedError")};
        emit m_kanal->callOfferStream(angebot(7));
        QVERIFY(Fenster(m_nav.get()).klicken(QStringLiteral("anruf-annehmen")));
        QVERIFY(bisWahr([&] { return m_nav->depth() == 1; }));
        QVERIFY(bisWahr([&] { return m_nav->snackBars()->aktuelle() != nullptr; }));
        QCOMPARE(m_nav->snackBars()->aktuelle()->objectName(), QStringLiteral("mikrofon-gesperrt"));
    }
};

QTEST_MAIN(TestAnrufImDashboard)
#include "test_anrufimdashboard.moc"
