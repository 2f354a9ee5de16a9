#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeRtc.h"
#include "FakeToasts.h"
#include "FakeToene.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/api/ApiService.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {
template <typename T>
std::shared_ptr<T> geliehen(T& t)
{
    return std::shared_ptr<T>(&t, [](T*) {});
}

QString frame(const Json& j)
{
    return QString::fromStdString(j.dump());
}
} // namespace

// The call service hears the live channel's call frames of its own call
// itself, with no screen in between: the frames come from the local server.
class TestAnrufSignalKanal : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    FakeToasts m_toasts;
    FakeRtcSchicht m_rtc;
    FakeToene m_toene;
    std::shared_ptr<ChatService> m_kanal;
    std::unique_ptr<VoiceCallService> m_dienst;

    TestServer& server() { return m_u->server(); }

    // Connected and signed in on the live channel, a call placed in conversation 5.
    void anrufen()
    {
        auto verbinden = m_kanal->connect(QStringLiteral("M-1"));
        QVERIFY(bisWahr([&] {
            for (const QString& f : server().wsNachrichten())
                if (f.contains(QLatin1String("\"auth\"")))
                    return true;
            return false;
        }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(abwarten(std::move(verbinden)));
        QVERIFY(abwarten(m_dienst->startCall(5)));
        QCOMPARE(m_dienst->callState(), CallState::calling);
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }

    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        Dienste::setze<ApiService>(geliehen(m_u->api()));
        Dienste::setze<DeviceKeyService>(geliehen(m_u->geraete()));
        Dienste::setze<NotificationService>(std::make_shared<NotificationService>(&m_toasts));
        m_kanal = std::make_shared<ChatService>(&m_u->api(), &Dienste::hole<NotificationService>());
        Dienste::setze<ChatService>(m_kanal);
        Relaisquelle relais = []() -> QCoro::Task<RelaisAuskunft> {
            co_return RelaisAuskunft{{QVariantMap{{QStringLiteral("urls"), QStringLiteral("turn:relay.example:3478")}}},
                                     {}};
        };
        m_dienst = std::make_unique<VoiceCallService>(m_kanal.get(), &m_rtc, &m_toene, std::move(relais),
                                                      VoiceCallService::ueberLiveKanal(m_kanal.get()));
    }

    void cleanup()
    {
        m_dienst.reset();
        m_kanal.reset();
        Dienste::zuruecksetzen();
        m_u.reset();
    }

    void antwortUndKandidaten()
    {
        anrufen();
        // Another conversation's answer is not this call's.
        server().wsSendeAnAlle(frame(Json{{"type", "call_answer"}, {"conversation_id", 6}, {"sdp", "v=0\r\nfremd"},
                                          {"sdp_type", "answer"}, {"answerer_id", "S-2"}}));
        server().wsSendeAnAlle(frame(Json{{"type", "call_answer"}, {"conversation_id", 5}, {"sdp", "v=0\r\no=- 9"},
                                          {"sdp_type", "answer"}, {"answerer_id", "S-1"}}));
        FakeRtcVerbindung& v = *m_rtc.letzte();
        QVERIFY(bisWahr([&] { return v.entfernt.has_value(); }));
        QCOMPARE(v.entfernt->sdp, QStringLiteral("v=0\r\no=- 9"));
        server().wsSendeAnAlle(frame(Json{{"type", "ice_candidate"}, {"conversation_id", 5},
                                          {"candidate", "candidate:1 1 udp 1 10.0.0.1 3478 typ relay"},
                                          {"sdp_mid", "0"}, {"sdp_mline_index", 0}}));
        QVERIFY(bisWahr([&] { return v.kandidaten.size() == 1; }));
        server().wsSendeAnAlle(frame(Json{{"type", "call_ended"}, {"conversation_id", 5}, {"ended_by", "S-1"}}));
        QVERIFY(bisWahr([&] { return m_dienst->callState() == CallState::idle; }));
    }

    void abgelehntOderBesetzt_data()
    {
        QTest::addColumn<QString>("typ");
        QTest::newRow("abgelehnt") << "call_rejected";
        QTest::newRow("besetzt") << "call_busy";
        QTest::newRow("beendet") << "call_ended";
    }
    void abgelehntOderBesetzt()
    {
        QFETCH(QString, typ);
        anrufen();
        const std::string t = typ.toStdString();
        // Another conversation's frame leaves the call calling.
        server().wsSendeAnAlle(frame(Json{{"type", t}, {"conversation_id", 6}, {"reason", "rejected"}}));
        server().wsSendeAnAlle(frame(Json{{"type", "typing"}, {"user_name", "S"}}));
        QSignalSpy tippen(m_kanal.get(), &ChatService::typingStream);
        QVERIFY(tippen.wait(2000));
        QCOMPARE(m_dienst->callState(), CallState::calling);
        server().wsSendeAnAlle(frame(Json{{"type", t}, {"conversation_id", 5}, {"reason", "rejected"}}));
        QVERIFY(bisWahr([&] { return m_dienst->callState() == CallState::idle; }));
    }
};

QTEST_GUILESS_MAIN(TestAnrufSignalKanal)
#include "test_anrufsignalkanal.moc"
