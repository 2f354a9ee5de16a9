#include "TestMetatypen.h"
#include "Abwarten.h"
#include "FakeFensterManager.h"
#include "Fenster.h"
#include "MitgliedUmgebung.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "models/account/AustrittStand.h"
#include "screens/AbschiedSeite.h"
#include "screens/MitgliedDashboard.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/calls/AnrufRueckweg.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/platform/Dateiwahl.h"
#include "services/platform/Plattform.h"
#include "services/platform/rtc/MedienStrom.h"
#include "services/remote/RemoteAgentService.h"
#include "services/remote_input/InputInjector.h"
#include "services/sitzung/MitgliedSitzung.h"
#include "services/sitzung/Vordergrund.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/Navigator.h"
#include "toolkit/Routen.h"
#include "widgets/calls/AnrufDesktop.h"
#include "widgets/calls/AnrufOverlay.h"
#include "widgets/remote/RemoteSharingBanner.h"
#include "widgets/termine/CheckinKomplettSeite.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kErneuernSitzungsende = QStringLiteral("/api/auth/refresh.php");

// How the session ends.
enum class SitzungsEnde { abmelden, erneuerungAbgelehnt, geraetWiderrufen, abschied };

CallOfferEvent anrufSitzungsende(qint64 gespraech)
{
    CallOfferEvent a;
    a.conversationId = gespraech;
    a.callerId = QStringLiteral("S-%1").arg(gespraech);
    a.callerName = QStringLiteral("Frau Berger");
    a.sdp = QStringLiteral("v=0\r\no=- 5 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n"
                           "m=audio 9 UDP/TLS/RTP/SAVPF 111\r\na=rtpmap:111 opus/48000/2\r\na=sendrecv\r\n");
    a.sdpType = QStringLiteral("offer");
    return a;
}

RemoteOfferEvent fernSitzungsende(qint64 gespraech)
{
    RemoteOfferEvent a;
    a.conversationId = gespraech;
    a.controllerId = QStringLiteral("S-1");
    a.controllerName = QStringLiteral("Herr Lind");
    a.sdp = QStringLiteral("v=0\r\no=- 6 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n");
    a.sdpType = QStringLiteral("offer");
    return a;
}

} // namespace
Q_DECLARE_METATYPE(SitzungsEnde)

// The signed-in window's end takes everything of the session with it: a
// running call and remote support (the staff told over the live channel
// before it closes), a page that waits for the top, an open file dialog and
// the notice of a ringing call.
class TestSitzungsende : public QObject
{
    Q_OBJECT

    std::unique_ptr<MitgliedUmgebung> m_u;
    std::shared_ptr<ChatService> m_kanal;
    std::unique_ptr<Navigator> m_nav;
    QPointer<MitgliedDashboard> m_dash;

    TestServer& server() { return m_u->server(); }
    VoiceCallService& anrufe() { return Dienste::hole<VoiceCallService>(); }
    RemoteAgentService& agent() { return Dienste::hole<RemoteAgentService>(); }
    QString oben() const { return m_nav->current() ? m_nav->current()->objectName() : QString(); }

    QList<Json> frames(const QString& typ) const
    {
        QList<Json> l;
        for (const QString& f : m_u->server().wsNachrichten()) {
            const auto j = json::parsen(f.toUtf8());
            if (j && json::text(*j, "type") == typ)
                l << *j;
        }
        return l;
    }

    // The dashboard over the local server's live channel, signed in there.
    void starten()
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->resize(900, 700);
        m_dash = new MitgliedDashboard("Erika Muster", "M-1", "erika@example.org", "active");
        m_nav->setRoot(m_dash);
        m_nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_nav.get()));
        QVERIFY(bisWahr([&] { return !frames(QStringLiteral("auth")).isEmpty(); }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(bisWahr([&] { return m_kanal->isConnected(); }));
    }

    void beenden(SitzungsEnde wie)
    {
        switch (wie) {
        case SitzungsEnde::abmelden:
            m_dash->sitzung().abmelden();
            return;
        case SitzungsEnde::abschied:
            m_nav->pushAndRemoveUntil(new AbschiedSeite(AustrittStand{}), Navigator::keine());
            return;
        case SitzungsEnde::erneuerungAbgelehnt:
            server().antworte("POST", kErneuernSitzungsende, TestServer::Antwort::json(R"({"success":false})", 401));
            break;
        case SitzungsEnde::geraetWiderrufen:
            server().antworte("POST", kErneuernSitzungsende,
                              TestServer::Antwort::json(R"({"success":false,"message":"device revoked"})", 403));
            break;
        }
        QVERIFY(!abwarten(Dienste::hole<ApiService>().refreshAccessToken()));
        // The window goes back to the sign-in on the loop's next turn.
        QVERIFY(bisWahr([&] { return oben() == u"anmeldung"; }));
    }

    void imGespraech()
    {
        emit m_kanal->callOfferStream(anrufSitzungsende(7));
        QCOMPARE(oben(), QStringLiteral("klingelschirm"));
        QVERIFY(Fenster(m_nav.get()).klicken(QStringLiteral("anruf-annehmen")));
        QVERIFY(bisWahr([&] { return oben() == u"anrufschirm"; }));
        m_u->rtc().letzte()->iceZustandMelden(QStringLiteral("connected"));
        QCOMPARE(anrufe().callState(), CallState::inCall);
    }

    void fernwartungLaeuft()
    {
        emit m_kanal->remoteOfferStream(fernSitzungsende(5));
        m_dash->sitzung().einwilligungBeantwortet(true);
        QVERIFY(bisWahr([&] { return frames(QStringLiteral("remote_answer")).size() == 1; }));
        m_u->rtc().letzte()->verbindungsZustandMelden(QStringLiteral("connected"));
        QCOMPARE(agent().state(), RemoteAgentState::active);
    }

    // The desktop still shows the notice of a call.
    bool anrufHinweisSichtbar() const
    {
        for (const Toast& t : m_u->toasts().sichtbar())
            if (t.text.contains(QLatin1String("Frau Berger")))
                return true;
        return false;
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
        m_kanal = m_u->kanalSetzen(MitgliedUmgebung::Kanal::lokal, true);
        Plattform::setze<RtcSchicht>(m_u->rtcGeteilt());
        m_u->anrufeSetzen(MitgliedUmgebung::Relais::offen);
        Fernrelaisquelle relais = []() -> QCoro::Task<QVariantMap> {
            co_return QVariantMap{
                {QStringLiteral("iceServers"),
                 QVariantList{QVariantMap{{QStringLiteral("urls"), QStringLiteral("turn:r.example")}}}}};
        };
        Dienste::setze<RemoteAgentService>(std::make_shared<RemoteAgentService>(
            m_kanal.get(), &m_u->rtc(), std::move(relais), [] { return std::make_shared<NoopInputInjector>(); }));
        Plattform::setze<FensterManager>(std::make_shared<FakeFensterManager>());
        AnrufDesktop::zuruecksetzen();
        Dienste::hole<AnrufRueckweg>().setzen(nullptr);
        server().antworte("POST", "/api/chat/start.php", TestServer::Antwort::json(R"({"success":false})"));
        RoutenTabelle t;
        t.anmeldungNachAbmeldung = [] {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("anmeldung"));
            return w;
        };
        routen::setzen(std::move(t));
        MitgliedUmgebung::vordergrund();
    }

    void cleanup()
    {
        if (m_dash)
            QVERIFY(m_u->sitzungBeenden(m_dash->sitzung()));
        else
            QVERIFY(m_u->ruhe());
        m_nav.reset();
        routen::setzen({});
        AnrufOverlay::zuruecksetzen();
        Dienste::hole<AnrufRueckweg>().setzen(nullptr);
        Dienste::zuruecksetzen();
        Plattform::zuruecksetzen();
        m_kanal.reset();
        m_u.reset();
    }

    // Signed out, refused or revoked during a call or remote support: the
    // staff hear the end before the channel closes, the call and the agent
    // are idle, their connections closed and their media ended, and nothing
    // more goes out.
    void anrufUndFernwartungEnden_data()
    {
        QTest::addColumn<SitzungsEnde>("wie");
        QTest::addColumn<bool>("anruf");
        QTest::newRow("sign-out, call") << SitzungsEnde::abmelden << true;
        QTest::newRow("refused refresh, call") << SitzungsEnde::erneuerungAbgelehnt << true;
        QTest::newRow("revoked device, call") << SitzungsEnde::geraetWiderrufen << true;
        QTest::newRow("farewell page, call") << SitzungsEnde::abschied << true;
        QTest::newRow("sign-out, remote support") << SitzungsEnde::abmelden << false;
        QTest::newRow("refused refresh, remote support") << SitzungsEnde::erneuerungAbgelehnt << false;
        QTest::newRow("revoked device, remote support") << SitzungsEnde::geraetWiderrufen << false;
        QTest::newRow("farewell page, remote support") << SitzungsEnde::abschied << false;
    }
    void anrufUndFernwartungEnden()
    {
        QFETCH(SitzungsEnde, wie);
        QFETCH(bool, anruf);
        starten();
        // The sharing banner stands over the window while the screen is shared.
        RemoteSharingBanner banner;
        if (anruf)
            imGespraech();
        else
            fernwartungLaeuft();
        QCOMPARE(banner.isVisible(), !anruf);
        const QString ende = anruf ? QStringLiteral("call_end") : QStringLiteral("remote_end");
        QVERIFY(frames(ende).isEmpty());

        beenden(wie);
        QVERIFY(bisWahr([&] { return frames(ende).size() == 1; }));
        QCOMPARE(frames(ende).first().value("conversation_id", 0), anruf ? 7 : 5);
        QCOMPARE(anrufe().callState(), CallState::idle);
        QCOMPARE(agent().state(), RemoteAgentState::idle);
        QVERIFY(!m_dash || !m_dash->sitzung().mounted());
        QVERIFY(!m_nav->findChild<QWidget*>(QStringLiteral("anrufschirm")));
        QVERIFY(!Dienste::hole<AnrufOverlay>().karte());
        QVERIFY(!banner.isVisible());
        QVERIFY(bisWahr([&] {
            for (const auto& v : m_u->rtc().verbindungen)
                if (v->geschlossen == 0)
                    return false;
            for (const auto& s : m_u->rtc().stroeme)
                for (const auto& spur : s->spuren())
                    if (!spur->beendet())
                        return false;
            return true;
        }));
        QVERIFY(bisWahr([&] { return !m_kanal->hatSocket(); }));
        const qsizetype gesendet = server().wsNachrichten().size();
        m_u->uhr().vorspulen(30000);
        QVERIFY(warteschlangeAbarbeiten());
        QCOMPARE(server().wsNachrichten().size(), gesendet);
    }

    // The check-in confirmation waits for the top while the session ends: it
    // never shows, not over the sign-in.
    void wartendeSeiteNachDemEnde()
    {
        starten();
        Vordergrund& top = Dienste::hole<Vordergrund>();
        Vordergrund::Halt halt = abwarten(top.anstellen());
        QVERIFY(halt);
        Termin termin;
        termin.id = 42;
        termin.title = QStringLiteral("Jobcenter Mitte");
        CheckinStand stand;
        stand.phase = QStringLiteral("laeuft");
        const int vorher = top.wartende();
        auto seite = CheckinKomplettSeite::zeigen(m_dash.data(), QStringLiteral("checkin"), termin, stand, nullptr);
        Q_UNUSED(seite);
        QCOMPARE(top.wartende(), vorher + 1);

        beenden(SitzungsEnde::erneuerungAbgelehnt);
        QCOMPARE(top.wartende(), 0);
        halt.reset();
        QVERIFY(warteschlangeAbarbeiten());
        QCOMPARE(oben(), QStringLiteral("anmeldung"));
        QVERIFY(!m_nav->findChild<CheckinKomplettSeite*>());
        QVERIFY(!top.belegt());
    }

    // A file dialog belongs to the screen that asked, not to the window: a
    // refused refresh takes it with the screen, and the picker answers nothing.
    void dateiDialogGehtMitDerSitzung()
    {
        Plattform::setze<Dateiwahl>(std::shared_ptr<Dateiwahl>(Dateiwahl::standard()));
        starten();
        auto* bildschirm = new QWidget;
        bildschirm->setObjectName(QStringLiteral("pdf-werkzeug"));
        m_nav->push(bildschirm);
        QCOMPARE(m_nav->current(), bildschirm);
        Laufend<QString> lauf(
            Plattform::hole<Dateiwahl>().einenWaehlen({QStringLiteral("pdf")}, Startordner::dokumente));
        QPointer<QFileDialog> d;
        QVERIFY(bisWahr([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<QFileDialog*>(w); f && f->isVisible())
                    d = f;
            return !d.isNull();
        }));
        QCOMPARE(d->parentWidget(), bildschirm);

        beenden(SitzungsEnde::erneuerungAbgelehnt);
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), QString());
        QVERIFY(bisWahr([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return d.isNull();
        }));
    }

    // The desktop's notice of a ringing call goes once it no longer rings.
    void anrufHinweisVerschwindet_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::newRow("declined") << "ablehnen";
        QTest::newRow("accepted") << "annehmen";
        QTest::newRow("caller hung up") << "aufgelegt";
        QTest::newRow("session ends") << "abmelden";
    }
    void anrufHinweisVerschwindet()
    {
        QFETCH(QString, wie);
        starten();
        server().wsSendeAnAlle(QStringLiteral(
            R"({"type":"call_offer","conversation_id":7,"caller_id":"S-7","caller_name":"Frau Berger","sdp":"v=0\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\n","sdp_type":"offer"})"));
        QVERIFY(bisWahr([&] { return anrufe().callState() == CallState::ringing && anrufHinweisSichtbar(); }));
        QCOMPARE(oben(), QStringLiteral("klingelschirm"));
        if (wie == u"ablehnen" || wie == u"annehmen") {
            QVERIFY(Fenster(m_nav.get()).klicken(QStringLiteral("anruf-") + wie));
        } else if (wie == u"aufgelegt") {
            server().wsSendeAnAlle(QStringLiteral(R"({"type":"call_ended","conversation_id":7,"ended_by":"staff"})"));
        } else {
            m_dash->sitzung().abmelden();
        }
        QVERIFY(bisWahr([&] { return anrufe().callState() != CallState::ringing; }));
        QVERIFY(!anrufHinweisSichtbar());
    }
};

QTEST_MAIN(TestSitzungsende)
#include "test_sitzungsende.moc"
