#include "Abwarten.h"
#include "FakeRtc.h"
#include "LogMitschrift.h"
#include "services/remote/Bildguete.h"
#include "services/remote/RemoteAgentService.h"
#include "services/remote_input/InputInjector.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

// Writes down every call the agent makes, one line each.
class ProtokollInjektor final : public InputInjector
{
public:
    explicit ProtokollInjektor(bool spielt) : m_spielt(spielt) {}

    QCoro::Task<void> mouseMove(double x, double y) override
    {
        aufrufe << QStringLiteral("move %1 %2").arg(x).arg(y);
        co_return;
    }
    QCoro::Task<void> mouseButton(int button, bool down) override
    {
        aufrufe << QStringLiteral("button %1 %2").arg(button).arg(down);
        co_return;
    }
    QCoro::Task<void> mouseWheel(double dx, double dy) override
    {
        aufrufe << QStringLiteral("wheel %1 %2").arg(dx).arg(dy);
        co_return;
    }
    QCoro::Task<void> namedAction(QString a) override
    {
        aufrufe << QStringLiteral("action ") + a;
        co_return;
    }
    QCoro::Task<void> keyEvent(std::optional<QString> ch, bool down, int hid) override
    {
        aufrufe << QStringLiteral("key %1 %2 %3").arg(ch ? *ch : QStringLiteral("-")).arg(down).arg(hid);
        co_return;
    }
    QCoro::Task<void> prepare() override { co_return; }
    bool spieltAb() const override { return m_spielt; }
    void zielSetzen(const Zielbereich&) override { ++ziele; }
    void loslassen() override { ++losgelassen; }

    QStringList aufrufe;
    int ziele = 0;
    int losgelassen = 0;

private:
    bool m_spielt;
};

RemoteOfferEvent angebotRemoteeingabe()
{
    RemoteOfferEvent a;
    a.conversationId = 7;
    a.controllerId = QStringLiteral("S-4");
    a.controllerName = QStringLiteral("Herr Lind");
    a.sdp = QStringLiteral("v=0\r\no=- 5 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n"
                           "m=video 9 UDP/TLS/RTP/SAVPF 96\r\na=mid:0\r\na=rtpmap:96 VP8/90000\r\na=recvonly\r\n");
    return a;
}

} // namespace

// The agent runs without a live channel on the fake media layer; the test
// plays the controller's data channel.
class TestRemoteEingabe : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeUhr> m_uhr;
    std::unique_ptr<FakeRtcSchicht> m_rtc;
    std::unique_ptr<RemoteAgentService> m_agent;
    std::shared_ptr<ProtokollInjektor> m_injektor;
    bool m_spielt = true;

    FakeRtcVerbindung& verbindung() { return *m_rtc->letzte(); }

    // A session that is connected, with the controller's channel open.
    std::shared_ptr<FakeRtcDatenkanal> sitzung(bool verbunden = true)
    {
        m_agent = std::make_unique<RemoteAgentService>(
            nullptr, m_rtc.get(),
            []() -> QCoro::Task<QVariantMap> {
                const QVariantMap relais{{QStringLiteral("urls"), QStringLiteral("turn:relay.example:3478")},
                                         {QStringLiteral("username"), QStringLiteral("u")},
                                         {QStringLiteral("credential"), QStringLiteral("p")}};
                co_return QVariantMap{{QStringLiteral("iceServers"), QVariantList{relais}}};
            },
            [this] {
                m_injektor = std::make_shared<ProtokollInjektor>(m_spielt);
                return m_injektor;
            });
        LogMitschrift log;
        if (!abwarten(m_agent->accept(angebotRemoteeingabe()))) {
            qWarning() << log.zeilen();
            return nullptr;
        }
        if (verbunden)
            verbindung().verbindungsZustandMelden(QStringLiteral("connected"));
        return verbindung().datenkanalMelden(QStringLiteral("input"));
    }

private slots:
    void init()
    {
        m_uhr = std::make_unique<FakeUhr>();
        m_rtc = std::make_unique<FakeRtcSchicht>();
        m_rtc->quellen = {{QStringLiteral("screen:0"), QStringLiteral("Bildschirm 1")},
                          {QStringLiteral("screen:1"), QStringLiteral("Bildschirm 2")}};
        m_spielt = true;
    }

    void cleanup()
    {
        m_agent.reset();
        m_injektor.reset();
        m_rtc.reset();
        m_uhr.reset();
    }

    void eingabe_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QStringList>("aufrufe");
        QTest::addColumn<bool>("warnung");
        const auto z = [](std::initializer_list<const char*> l) {
            QStringList s;
            for (const char* e : l)
                s << QString::fromUtf8(e);
            return s;
        };
        QTest::newRow("move") << QStringLiteral(R"({"t":"m","x":1.5,"y":-0.2})") << z({"move 1.5 -0.2"}) << false;
        QTest::newRow("button truncated") << QStringLiteral(R"({"t":"b","b":2.9,"down":true})") << z({"button 2 1"}) << false;
        QTest::newRow("button, down not true") << QStringLiteral(R"({"t":"b","b":1,"down":"yes"})") << z({"button 1 0"}) << false;
        QTest::newRow("left button") << QStringLiteral(R"({"t":"b","b":0,"down":true})") << z({"button 0 1"}) << false;
        // An unknown button is no left click: dropped.
        QTest::newRow("unknown button") << QStringLiteral(R"({"t":"b","b":5,"down":true})") << z({}) << true;
        QTest::newRow("negative button") << QStringLiteral(R"({"t":"b","b":-1,"down":true})") << z({}) << true;
        QTest::newRow("wheel, missing counts as 0") << QStringLiteral(R"({"t":"w","dy":120})") << z({"wheel 0 120"}) << false;
        QTest::newRow("named action") << QStringLiteral(R"({"t":"g"})") << z({"action "}) << false;
        QTest::newRow("key with page") << QStringLiteral(R"({"t":"k","hid":458756,"down":true})") << z({"key - 1 458756"}) << false;
        QTest::newRow("key, page in the top bits") << QStringLiteral(R"({"t":"k","hid":4294901764,"ch":"a"})")
                                                   << z({"key a 0 -65532"}) << false;
        QTest::newRow("key with character") << QStringLiteral(R"({"t":"k","hid":50,"ch":"#","down":true})") << z({"key # 1 50"})
                                            << false;
        QTest::newRow("unknown kind") << QStringLiteral(R"({"t":"x","x":1})") << z({}) << false;
        QTest::newRow("no kind") << QStringLiteral(R"({"x":1})") << z({}) << false;
        QTest::newRow("not JSON") << QStringLiteral(R"({"t":)") << z({}) << true;
        QTest::newRow("not an object") << QStringLiteral(R"([1,2])") << z({}) << true;
        QTest::newRow("x as text") << QStringLiteral(R"({"t":"m","x":"0.5","y":0.5})") << z({}) << true;
        QTest::newRow("x missing") << QStringLiteral(R"({"t":"m","y":0.5})") << z({}) << true;
        QTest::newRow("ch as number") << QStringLiteral(R"({"t":"k","hid":4,"ch":7})") << z({}) << true;
        QTest::newRow("dy as text") << QStringLiteral(R"({"t":"w","dy":"1"})") << z({}) << true;
        QTest::newRow("action as number") << QStringLiteral(R"({"t":"g","a":3})") << z({}) << true;
    }
    void eingabe()
    {
        QFETCH(QString, frame);
        QFETCH(QStringList, aufrufe);
        QFETCH(bool, warnung);
        const auto kanal = sitzung();
        QVERIFY(kanal);
        LogMitschrift log;
        kanal->nachrichtMelden(frame);
        QCOMPARE(m_injektor->aufrufe, aufrufe);
        const QStringList warnungen = log.zeilen().filter(QStringLiteral("RemoteAgent: bad input frame: "));
        QCOMPARE(warnungen.size(), warnung ? 1 : 0);
    }

    // At most 200 input events a second reach the screen; releases always do.
    void hoechstensZweihundertJeSekunde()
    {
        const auto kanal = sitzung();
        QVERIFY(kanal);
        LogMitschrift log;
        kanal->nachrichtMelden(QStringLiteral(R"({"t":"b","b":0,"down":true})"));
        for (int i = 0; i < 299; ++i)
            kanal->nachrichtMelden(QStringLiteral(R"({"t":"m","x":0.5,"y":0.5})"));
        QCOMPARE(m_injektor->aufrufe.size(), RemoteAgentService::maxEingabenProSekunde);
        kanal->nachrichtMelden(QStringLiteral(R"({"t":"b","b":0,"down":false})"));
        QCOMPARE(m_injektor->aufrufe.last(), QStringLiteral("button 0 0"));
        QCOMPARE(log.zeilen().filter(QStringLiteral("input events a second, dropping the rest")).size(), 1);

        // Half a second later there is room for half as many again.
        m_injektor->aufrufe.clear();
        m_uhr->vorspulen(500);
        for (int i = 0; i < 300; ++i)
            kanal->nachrichtMelden(QStringLiteral(R"({"t":"m","x":0.5,"y":0.5})"));
        QCOMPARE(m_injektor->aufrufe.size(), RemoteAgentService::maxEingabenProSekunde / 2);
        // A steady 100 a second all pass.
        m_injektor->aufrufe.clear();
        m_uhr->vorspulen(1000);
        for (int i = 0; i < 500; ++i) {
            kanal->nachrichtMelden(QStringLiteral(R"({"t":"m","x":0.5,"y":0.5})"));
            m_uhr->vorspulen(10);
        }
        QCOMPARE(m_injektor->aufrufe.size(), 500);
    }

    // Quality and screen work whether or not input can be replayed; input needs a replaying injector.
    void steuerungUndNurAnsicht_data()
    {
        QTest::addColumn<bool>("spielt");
        QTest::newRow("replaying") << true;
        QTest::newRow("no replay") << false;
    }
    void steuerungUndNurAnsicht()
    {
        QFETCH(bool, spielt);
        m_spielt = spielt;
        const auto kanal = sitzung();
        QVERIFY(kanal);
        for (const char* f : {R"({"t":"m","x":0.5,"y":0.5})", R"({"t":"b","b":0,"down":true})", R"({"t":"w","dx":3})",
                              R"({"t":"g","a":"home"})", R"({"t":"k","hid":4,"down":true})"})
            kanal->nachrichtMelden(QString::fromUtf8(f));
        QCOMPARE(m_injektor->aufrufe.size(), spielt ? 5 : 0);

        kanal->nachrichtMelden(QStringLiteral(R"({"t":"q","g":"scharf"})"));
        QCOMPARE(m_agent->bildguete().name, QStringLiteral("scharf"));
        kanal->nachrichtMelden(QStringLiteral(R"({"t":"q","g":"gibt es nicht"})"));
        QCOMPARE(m_agent->bildguete().name, Bildguete::automatik().name);

        // An index given as text is not a screen.
        const int gelesen = m_rtc->quellenGelesen;
        kanal->nachrichtMelden(QStringLiteral(R"({"t":"s","i":"1"})"));
        QCOMPARE(m_rtc->quellenGelesen, gelesen);
        QCOMPARE(m_agent->bildschirmIndex(), 0);
        kanal->nachrichtMelden(QStringLiteral(R"({"t":"s","i":1.8})"));
        QVERIFY(bisWahr([this] { return m_agent->bildschirmIndex() == 1; }));
    }

    // The shared screen decides where a move lands: the target follows it on every move.
    void zielFolgtDemBildschirm()
    {
        const auto kanal = sitzung();
        QVERIFY(kanal);
        kanal->nachrichtMelden(QStringLiteral(R"({"t":"m","x":0.1,"y":0.1})"));
        QCOMPARE(m_injektor->ziele, 1);
    }

    void nurImLaufendenGespraech()
    {
        // Connecting: the picture is not up yet, nothing is replayed.
        const auto kanal = sitzung(false);
        QVERIFY(kanal);
        QCOMPARE(m_agent->state(), RemoteAgentState::connecting);
        kanal->nachrichtMelden(QStringLiteral(R"({"t":"k","hid":4,"down":true})"));
        QVERIFY(m_injektor->aufrufe.isEmpty());

        verbindung().verbindungsZustandMelden(QStringLiteral("connected"));
        // A channel that is not the session's own is not listened to.
        const auto neu = verbindung().datenkanalMelden(QStringLiteral("input2"));
        kanal->nachrichtMelden(QStringLiteral(R"({"t":"k","hid":4,"down":true})"));
        QVERIFY(m_injektor->aufrufe.isEmpty());
        neu->nachrichtMelden(QStringLiteral(R"({"t":"k","hid":4,"down":true})"));
        QCOMPARE(m_injektor->aufrufe.size(), 1);

        // Stopped: what is held is let go, and later frames move nothing.
        const auto injektor = m_injektor;
        m_agent->stop(QStringLiteral("member_stop"));
        QCOMPARE(injektor->losgelassen, 1);
        neu->nachrichtMelden(QStringLiteral(R"({"t":"k","hid":4,"down":false})"));
        QCOMPARE(injektor->aufrufe.size(), 1);
    }

    void kanalZuLaesstLos()
    {
        const auto kanal = sitzung();
        QVERIFY(kanal);
        kanal->nachrichtMelden(QStringLiteral(R"({"t":"b","b":0,"down":true})"));
        kanal->zustandMelden(QStringLiteral("closing"));
        QCOMPARE(m_injektor->losgelassen, 0);
        kanal->zustandMelden(QStringLiteral("closed"));
        QCOMPARE(m_injektor->losgelassen, 1);
    }
};

QTEST_MAIN(TestRemoteEingabe)
#include "test_remoteeingabe.moc"
