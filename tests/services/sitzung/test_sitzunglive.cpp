#include "TestMetatypen.h"
#include "Abwarten.h"
#include "MitgliedUmgebung.h"
#include "TestVertrauen.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/notifications/TicketNotificationService.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/remote/RemoteAgentService.h"
#include "services/remote_input/InputInjector.h"
#include "services/sitzung/MitgliedSitzung.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {
CallOfferEvent angebot(qint64 gespraech, const QString& name = QStringLiteral("Frau Berger"))
{
    CallOfferEvent a;
    a.conversationId = gespraech;
    a.callerId = QStringLiteral("S-%1").arg(gespraech);
    a.callerName = name;
    a.sdp = QStringLiteral("v=0\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\n");
    return a;
}

RemoteOfferEvent fernAngebot(qint64 gespraech)
{
    RemoteOfferEvent a;
    a.conversationId = gespraech;
    a.controllerId = QStringLiteral("S-1");
    a.controllerName = QStringLiteral("Herr Lind");
    return a;
}
} // namespace

class TestSitzungLive : public QObject
{
    Q_OBJECT

    std::unique_ptr<MitgliedUmgebung> m_u;
    std::shared_ptr<ChatService> m_kanal;
    std::unique_ptr<MitgliedSitzung> m_zustand;

    TestServer& server() { return m_u->server(); }
    AppLebenszyklus& leben() { return Dienste::hole<AppLebenszyklus>(); }
    VoiceCallService& anrufe() { return Dienste::hole<VoiceCallService>(); }
    void pausieren() { MitgliedUmgebung::pausieren(); }
    // The return shows a parked offer on the loop's next turn.
    void fortsetzen()
    {
        MitgliedUmgebung::vordergrund();
        QVERIFY(warteschlangeAbarbeiten());
    }

    void kanalSetzen(std::shared_ptr<ChatService> kanal)
    {
        m_kanal = std::move(kanal);
        Dienste::setze<ChatService>(m_kanal);
        Relaisquelle relais = []() -> QCoro::Task<RelaisAuskunft> { co_return RelaisAuskunft{}; };
        Dienste::setze<VoiceCallService>(
            std::make_shared<VoiceCallService>(m_kanal.get(), &m_u->rtc(), &m_u->toene(), std::move(relais),
                                               VoiceCallService::ueberLiveKanal(m_kanal.get())));
        Fernrelaisquelle fernRelais = []() -> QCoro::Task<QVariantMap> {
            co_return QVariantMap{{QStringLiteral("iceServers"),
                                   QVariantList{QVariantMap{{QStringLiteral("urls"), QStringLiteral("turn:r.example")}}}}};
        };
        Dienste::setze<RemoteAgentService>(std::make_shared<RemoteAgentService>(
            m_kanal.get(), &m_u->rtc(), std::move(fernRelais), [] { return std::make_shared<NoopInputInjector>(); }));
    }
    RemoteAgentService& agent() { return Dienste::hole<RemoteAgentService>(); }
    // Connects the live channel through the local server and starts the dashboard.
    void liveStarten()
    {
        kanalSetzen(std::make_shared<ChatService>(&m_u->api(), &Dienste::hole<NotificationService>()));
        starten();
        QVERIFY(bisWahr([&] {
            for (const QString& f : server().wsNachrichten())
                if (f.contains(QLatin1String("\"auth\"")))
                    return true;
            return false;
        }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(bisWahr([&] { return m_kanal->isConnected(); }));
    }
    QList<Json> framesVom(const QString& typ) const
    {
        QList<Json> l;
        for (const QString& f : m_u->server().wsNachrichten()) {
            const auto j = json::parsen(f.toUtf8());
            if (j && json::text(*j, "type") == typ)
                l << *j;
        }
        return l;
    }

    void starten()
    {
        m_zustand = std::make_unique<MitgliedSitzung>("Erika Muster", "M-1", "erika@example.org", "active");
        m_zustand->initState();
    }

    QStringList fernAbsagen() const
    {
        QStringList gefunden;
        for (const QString& f : m_u->server().wsNachrichten())
            if (f.contains(QLatin1String("\"remote_reject\"")))
                gefunden << f;
        return gefunden;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
    }

    void init()
    {
        m_u = std::make_unique<MitgliedUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_u->dashboardDienste();
        kanalSetzen(m_u->kanalSetzen(MitgliedUmgebung::Kanal::abgewiesen, true));
        server().antworte("POST", "/api/chat/start.php", TestServer::Antwort::json(R"({"success":false})"));
        MitgliedUmgebung::vordergrund();
    }

    void cleanup()
    {
        // Requests under way end before the client they run on goes.
        if (m_zustand)
            QVERIFY(m_u->sitzungBeenden(*m_zustand));
        else
            QVERIFY(m_u->ruhe());
        m_zustand.reset();
        m_kanal.reset();
        m_u.reset();
    }

    void angebotImBlickZeigtKlingelschirm()
    {
        starten();
        QList<CallOfferEvent> gezeigt;
        connect(m_zustand.get(), &MitgliedSitzung::klingelschirmGezeigt,
                [&](const CallOfferEvent& a) { gezeigt << a; });
        emit m_kanal->callOfferStream(angebot(7));
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt.at(0).conversationId, qint64(7));
        QVERIFY(m_zustand->klingelschirmOffen());
        QCOMPARE(anrufe().callState(), CallState::ringing);
        QVERIFY(!m_zustand->geparktesAnrufAngebot());
    }

    void besetzterDienstZeigtNichts()
    {
        starten();
        QList<CallOfferEvent> gezeigt;
        connect(m_zustand.get(), &MitgliedSitzung::klingelschirmGezeigt,
                [&](const CallOfferEvent& a) { gezeigt << a; });
        emit m_kanal->callOfferStream(angebot(7));
        emit m_kanal->callOfferStream(angebot(8, QStringLiteral("Herr Ott")));
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(anrufe().conversationId(), std::optional<qint64>(7));
        QVERIFY(!m_zustand->geparktesAnrufAngebot());
    }

    void angebotImHintergrundWirdGeparkt()
    {
        starten();
        QList<CallOfferEvent> gezeigt;
        connect(m_zustand.get(), &MitgliedSitzung::klingelschirmGezeigt,
                [&](const CallOfferEvent& a) { gezeigt << a; });
        pausieren();
        emit m_kanal->callOfferStream(angebot(7));
        QCOMPARE(gezeigt.size(), 0);
        QCOMPARE(m_zustand->geparktesAnrufAngebot()->conversationId, qint64(7));
        // The caller gives up and calls again: the newer offer takes the place.
        emit m_kanal->callEndedStream(CallEndedEvent{7});
        QCOMPARE(anrufe().callState(), CallState::idle);
        emit m_kanal->callOfferStream(angebot(9));
        QCOMPARE(m_zustand->geparktesAnrufAngebot()->conversationId, qint64(9));

        fortsetzen();
        QCOMPARE(gezeigt.size(), 1);
        QCOMPARE(gezeigt.at(0).conversationId, qint64(9));
        QVERIFY(m_zustand->klingelschirmOffen());
        QVERIFY(!m_zustand->geparktesAnrufAngebot());
    }

    void beendeterAnrufZeigtNachRueckkehrNichts()
    {
        starten();
        QList<CallOfferEvent> gezeigt;
        connect(m_zustand.get(), &MitgliedSitzung::klingelschirmGezeigt,
                [&](const CallOfferEvent& a) { gezeigt << a; });
        pausieren();
        emit m_kanal->callOfferStream(angebot(7));
        emit m_kanal->callEndedStream(CallEndedEvent{7});
        fortsetzen();
        QCOMPARE(gezeigt.size(), 0);
        QVERIFY(!m_zustand->klingelschirmOffen());
        QVERIFY(!m_zustand->geparktesAnrufAngebot());
    }

    void aufgelegtSchliesstNurDenEigenenKlingelschirm()
    {
        starten();
        int geschlossen = 0;
        connect(m_zustand.get(), &MitgliedSitzung::klingelschirmGeschlossen, [&] { ++geschlossen; });
        emit m_kanal->callOfferStream(angebot(7));
        emit m_kanal->callEndedStream(CallEndedEvent{8});
        QVERIFY(m_zustand->klingelschirmOffen());
        emit m_kanal->callEndedStream(CallEndedEvent{7});
        QVERIFY(!m_zustand->klingelschirmOffen());
        m_zustand->klingelschirmSchliessen();
        QCOMPARE(geschlossen, 1);
    }

    void fernwartungWaehrendEinerLaeuftIstBesetzt()
    {
        kanalSetzen(std::make_shared<ChatService>(&m_u->api(), &Dienste::hole<NotificationService>()));
        starten();
        QVERIFY(bisWahr([&] {
            for (const QString& f : server().wsNachrichten())
                if (f.contains(QLatin1String("\"auth\"")))
                    return true;
            return false;
        }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(bisWahr([&] { return m_kanal->isConnected(); }));

        int gefragt = 0;
        connect(m_zustand.get(), &MitgliedSitzung::einwilligungGefragt, [&] { ++gefragt; });
        emit m_kanal->remoteOfferStream(fernAngebot(5));
        QCOMPARE(gefragt, 1);
        emit m_kanal->remoteOfferStream(fernAngebot(6));
        QCOMPARE(gefragt, 1);
        QVERIFY(bisWahr([&] { return fernAbsagen().size() == 1; }));
        const Json absage = Json::parse(fernAbsagen().at(0).toStdString());
        QCOMPARE(absage.value("conversation_id", 0), 6);
        QCOMPARE(QString::fromStdString(absage.value("reason", std::string())), QStringLiteral("busy"));

        // Staff withdraw the first offer: the next one is asked again.
        QVERIFY(agent().haeltAngebot());
        emit m_kanal->remoteEndedStream(RemoteEndedEvent{5});
        QVERIFY(!m_zustand->fernwartungGespraech());
        QVERIFY(!agent().haeltAngebot());
        emit m_kanal->remoteOfferStream(fernAngebot(6));
        QCOMPARE(gefragt, 2);
    }

    void fernwartungErlaubt()
    {
        liveStarten();
        emit m_kanal->remoteOfferStream(fernAngebot(5));
        QCOMPARE(agent().konversation(), std::optional<qint64>(5));
        int geschlossen = 0;
        connect(m_zustand.get(), &MitgliedSitzung::einwilligungGeschlossen, [&] { ++geschlossen; });
        m_zustand->einwilligungBeantwortet(true);
        QCOMPARE(geschlossen, 1);
        QCOMPARE(agent().state(), RemoteAgentState::connecting);
        QCOMPARE(m_zustand->fernwartungGespraech(), std::optional<qint64>(5));
        QVERIFY(bisWahr([&] { return framesVom(QStringLiteral("remote_answer")).size() == 1; }));

        // While the session runs every further offer is busy, and the session stays.
        int gefragt = 0;
        connect(m_zustand.get(), &MitgliedSitzung::einwilligungGefragt, [&] { ++gefragt; });
        emit m_kanal->remoteOfferStream(fernAngebot(6));
        QCOMPARE(gefragt, 0);
        QVERIFY(bisWahr([&] { return fernAbsagen().size() == 1; }));
        QCOMPARE(fernAbsagen().size(), 1);
        QCOMPARE(agent().konversation(), std::optional<qint64>(5));

        agent().stop(QStringLiteral("member_stop"));
        QVERIFY(!m_zustand->fernwartungGespraech());
        emit m_kanal->remoteOfferStream(fernAngebot(7));
        QCOMPARE(gefragt, 1);
    }

    void fernwartungAbgelehnt()
    {
        liveStarten();
        const qsizetype verbindungen = m_u->rtc().verbindungen.size();
        emit m_kanal->remoteOfferStream(fernAngebot(5));
        m_zustand->einwilligungBeantwortet(false);
        QVERIFY(!agent().haeltAngebot());
        QCOMPARE(agent().state(), RemoteAgentState::idle);
        QVERIFY(bisWahr([&] { return fernAbsagen().size() == 1; }));
        const Json absage = Json::parse(fernAbsagen().at(0).toStdString());
        QCOMPARE(QString::fromStdString(absage.value("reason", std::string())), QStringLiteral("declined"));
        QCOMPARE(m_u->rtc().verbindungen.size(), verbindungen);
    }

    void angebotOhneFokusKlingeltSofort_data()
    {
        QTest::addColumn<Qt::ApplicationState>("anwendung");
        QTest::addColumn<Hauptfensterzustand>("fenster");
        QTest::addColumn<bool>("sofort");
        QTest::newRow("im Blick") << Qt::ApplicationActive << Hauptfensterzustand::sichtbar << true;
        QTest::newRow("ohne Fokus") << Qt::ApplicationInactive << Hauptfensterzustand::sichtbar << true;
        QTest::newRow("minimiert") << Qt::ApplicationInactive << Hauptfensterzustand::minimiert << true;
        QTest::newRow("in der Leiste") << Qt::ApplicationInactive << Hauptfensterzustand::verborgen << true;
        QTest::newRow("angehalten") << Qt::ApplicationSuspended << Hauptfensterzustand::sichtbar << false;
    }
    void angebotOhneFokusKlingeltSofort()
    {
        // A call frame from the server while the window has no focus: the ring
        // screen comes at once (its countdown with it) and the desktop tells of
        // the call; only a suspended application keeps the offer for later.
        QFETCH(Qt::ApplicationState, anwendung);
        QFETCH(Hauptfensterzustand, fenster);
        QFETCH(bool, sofort);
        liveStarten();
        QList<CallOfferEvent> gezeigt;
        connect(m_zustand.get(), &MitgliedSitzung::klingelschirmGezeigt,
                [&](const CallOfferEvent& a) { gezeigt << a; });
        leben().setHauptfenster(fenster);
        leben().setAnwendungsZustand(anwendung);
        m_u->toasts().gezeigt.clear();
        server().wsSendeAnAlle(QStringLiteral(
            R"({"type":"call_offer","conversation_id":7,"caller_id":"S-7","caller_name":"Frau Berger","sdp":"v=0\r\nm=audio 9 UDP/TLS/RTP/SAVPF 111\r\n","sdp_type":"offer"})"));
        QVERIFY(bisWahr([&] { return anrufe().callState() == CallState::ringing; }));
        QCOMPARE(gezeigt.size(), sofort ? 1 : 0);
        QCOMPARE(m_zustand->klingelschirmOffen(), sofort);
        QCOMPARE(m_zustand->geparktesAnrufAngebot().has_value(), !sofort);
        QVERIFY(bisWahr([&] { return !m_u->toasts().gezeigt.isEmpty(); }));
        QVERIFY(m_u->toasts().gezeigt.first().text.contains(QLatin1String("Frau Berger")));
    }

    void chatAbzeichenZaehltNurUngesehenes()
    {
        server().antworte("POST", "/api/chat/start.php",
                          TestServer::Antwort::json(R"({"success":true,"conversation_id":42})"));
        liveStarten();
        QVERIFY(bisWahr([&] { return m_zustand->conversationId() == std::optional<qint64>(42); }));
        auto nachricht = [&](const char* absender, qint64 gespraech, qint64 id) {
            server().wsSendeAnAlle(
                QString::fromStdString(Json{{"type", "new_message"}, {"message_id", id}, {"conversation_id", gespraech},
                                            {"sender_mitgliedernummer", absender}, {"sender_name", "Erika Muster"},
                                            {"message", "Hallo"}}
                                           .dump()));
        };
        QSignalSpy nachrichten(m_kanal.get(), &ChatService::messageStream);
        nachricht("S-1", 42, 1);
        // The member's own echo, under the member's own name and number.
        nachricht("M-1", 42, 2);
        QVERIFY(bisWahr([&] { return nachrichten.size() == 2; }));
        QCOMPARE(m_zustand->unreadChatCount(), 1);

        // While the chat window shows the conversation, nothing is unread.
        m_zustand->chatGeoeffnet();
        QCOMPARE(m_zustand->unreadChatCount(), 0);
        nachricht("S-1", 42, 3);
        QVERIFY(bisWahr([&] { return nachrichten.size() == 3; }));
        QCOMPARE(m_zustand->unreadChatCount(), 0);

        // Closed again: staff messages count, and the conversation is joined again.
        const qsizetype joins = framesVom(QStringLiteral("join")).size();
        m_zustand->chatGeschlossen();
        QVERIFY(bisWahr([&] { return framesVom(QStringLiteral("join")).size() == joins + 1; }));
        nachricht("S-1", 42, 4);
        QVERIFY(bisWahr([&] { return nachrichten.size() == 4; }));
        QCOMPARE(m_zustand->unreadChatCount(), 1);
    }

    void abzeichenZaehlen()
    {
        server().antworte("POST", "/api/tickets/list.php",
                          TestServer::Antwort::json(R"({"success":true,"tickets":[],"total":0})"));
        starten();
        emit m_kanal->messageStream(ChatMessage{});
        emit m_kanal->messageStream(ChatMessage{});
        QCOMPARE(m_zustand->unreadChatCount(), 2);
        emit Dienste::hole<TicketNotificationService>().notificationStream(3);
        QCOMPARE(m_zustand->unreadTicketCount(), 3);
        emit m_kanal->ticketNotificationStream(TicketNotificationEvent{});
        QCOMPARE(m_zustand->unreadTicketCount(), 4);
        // Each ticket event reloads the list.
        QVERIFY(bisWahr([&] { return server().anfragenAn("/api/tickets/list.php").size() == 2; }));

        // Events after the dashboard closed change nothing.
        m_zustand->dispose();
        emit m_kanal->messageStream(ChatMessage{});
        emit m_kanal->callOfferStream(angebot(7));
        QCOMPARE(m_zustand->unreadChatCount(), 2);
        QVERIFY(!m_zustand->klingelschirmOffen());
    }
};

QTEST_GUILESS_MAIN(TestSitzungLive)
#include "test_sitzunglive.moc"
