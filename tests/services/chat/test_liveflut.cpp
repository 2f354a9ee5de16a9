#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeSpeicherrueckgabe.h"
#include "FakeToasts.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/chat/ChatService.h"
#include "services/platform/Plattform.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString nummerLiveflut = QStringLiteral("M10001");

QString flutFrame(qint64 gespraech, qint64 id)
{
    return QString::fromUtf8(json::schreiben(Json{{"type", "new_message"},
                                                  {"conversation_id", gespraech},
                                                  {"message_id", id},
                                                  {"sender_name", "Eva"},
                                                  {"message", json::s(QStringLiteral("Nachricht %1").arg(id))}}));
}

} // namespace

// A burst of live messages through the real channel: what the service keeps
// per message stays bounded, and the freed heap goes back once it is quiet.
class TestLiveFlut : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::unique_ptr<FakeToasts> m_toasts;
    std::unique_ptr<NotificationService> m_hinweise;
    std::unique_ptr<ChatService> m_chat;
    std::shared_ptr<FakeSpeicherrueckgabe> m_rueckgabe;

    TestServer& server() { return m_env->server(); }

    qsizetype authFrames() const
    {
        qsizetype n = 0;
        for (const QString& f : m_env->server().wsNachrichten())
            if (f.contains(QLatin1String(R"("type":"auth")")))
                ++n;
        return n;
    }

    bool anmelden()
    {
        const qsizetype vorher = authFrames();
        Laufend<bool> lauf(m_chat->connect(nummerLiveflut));
        if (!bisWahr([&] { return authFrames() > vorher; }))
            return false;
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        return lauf.abwarten() && lauf.wert();
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        m_rueckgabe = std::make_shared<FakeSpeicherrueckgabe>();
        Plattform::setze<Speicherrueckgabe>(m_rueckgabe);
        m_env = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_env->aufbauen());
        m_toasts = std::make_unique<FakeToasts>();
        m_hinweise = std::make_unique<NotificationService>(m_toasts.get());
        m_chat = std::make_unique<ChatService>(&m_env->api(), m_hinweise.get(), nullptr);
    }
    void cleanup()
    {
        m_chat.reset();
        m_hinweise.reset();
        m_toasts.reset();
        m_env.reset();
        Plattform::zuruecksetzen();
    }

    void flutBleibtBegrenzt()
    {
        m_chat->joinConversation(4);
        m_chat->joinConversation(5);
        QVERIFY(anmelden());
        QList<qint64> nachrichten;
        connect(m_chat.get(), &ChatService::messageStream, this,
                [&nachrichten](const ChatMessage& m) { nachrichten << m.id; });
        const int vier = 1500;
        const int fuenf = 120;
        for (int i = 1; i <= vier; ++i) {
            server().wsSendeAnAlle(flutFrame(4, i));
            if (i <= fuenf)
                server().wsSendeAnAlle(flutFrame(5, 10000 + i));
        }
        QVERIFY(bisWahr([&] { return nachrichten.size() == vier + fuenf; }));

        // Each message was shown and noticed, one notice per conversation on the desktop.
        QCOMPARE(m_toasts->gezeigt.size(), vier + fuenf);
        QCOMPARE(m_toasts->sichtbar().size(), 2);
        // The ids kept to catch up after a drop: bounded, a quiet conversation keeps all of its.
        QVERIFY2(m_chat->gesehenAnzahl(4) >= ChatService::gesehenGrenze
                     && m_chat->gesehenAnzahl(4) < 2 * ChatService::gesehenGrenze,
                 qPrintable(QString::number(m_chat->gesehenAnzahl(4))));
        QCOMPARE(m_chat->gesehenAnzahl(5), qsizetype(fuenf));

        // The heap goes back once, after the burst has been quiet for a while.
        QCOMPARE(m_rueckgabe->aufrufe, 0);
        m_env->uhr().vorspulen(ChatService::flutRuheMs - 1);
        QCOMPARE(m_rueckgabe->aufrufe, 0);
        m_env->uhr().vorspulen(1);
        QCOMPARE(m_rueckgabe->aufrufe, 1);
        // A lone message later is no burst.
        server().wsSendeAnAlle(flutFrame(4, vier + 1));
        QVERIFY(bisWahr([&] { return nachrichten.size() == vier + fuenf + 1; }));
        m_env->uhr().vorspulen(10 * ChatService::flutRuheMs);
        QCOMPARE(m_rueckgabe->aufrufe, 1);

        // After a drop, the catch-up still starts after the newest message seen:
        // the pruned older ids are not shown again.
        Json verlauf = Json::array();
        for (int id : {1, 2, vier, vier + 1, vier + 2})
            verlauf.push_back(Json{{"id", id},
                                   {"message", json::s(QStringLiteral("Nachricht %1").arg(id))},
                                   {"sender_name", "Eva"},
                                   {"created_at", "2026-03-02 10:00:00"}});
        server().antworte(QStringLiteral("POST"), QStringLiteral("/api/chat/messages.php"),
                          TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"messages", verlauf}})));
        nachrichten.clear();
        const qsizetype vorherAuth = authFrames();
        server().wsTrenneAlle();
        QVERIFY(bisWahr([&] { return !m_chat->hatSocket(); }));
        m_env->uhr().vorspulen(2000);
        QVERIFY(bisWahr([&] { return authFrames() > vorherAuth; }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(bisWahr([&] { return !nachrichten.isEmpty(); }));
        QVERIFY(warteschlangeAbarbeiten());
        QCOMPARE(nachrichten, (QList<qint64>{vier + 2}));
    }
};

QTEST_GUILESS_MAIN(TestLiveFlut)
#include "test_liveflut.moc"
