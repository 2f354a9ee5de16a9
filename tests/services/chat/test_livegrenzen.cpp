#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeToasts.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/chat/ChatService.h"
#include "services/network/WebSocketGrenzen.h"
#include "Prozessspeicher.h"

#include <QFile>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString nummerLivegrenzen = QStringLiteral("M10001");

// A server frame (unmasked, final, text) of a payload of n bytes: its head only.
QByteArray rahmenKopf(quint64 n)
{
    QByteArray f(1, char(0x81));
    if (n < 126) {
        f += char(n);
    } else if (n < 65536) {
        f += char(126);
        f += char(n >> 8);
        f += char(n & 0xff);
    } else {
        f += char(127);
        for (int i = 7; i >= 0; --i)
            f += char((n >> (8 * i)) & 0xff);
    }
    return f;
}

QByteArray rahmen(const QByteArray& text)
{
    return rahmenKopf(quint64(text.size())) + text;
}

using norvana::test::speicherKb;

} // namespace

class TestLiveGrenzen : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::unique_ptr<FakeToasts> m_toasts;
    std::unique_ptr<NotificationService> m_hinweise;
    std::unique_ptr<ChatService> m_chat;

    TestServer& server() { return m_env->server(); }

    qsizetype authFrames() const
    {
        qsizetype n = 0;
        for (const QString& f : m_env->server().wsNachrichten())
            if (f.contains(QLatin1String(R"("type":"auth")")))
                ++n;
        return n;
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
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
    }

    // A 100 MB frame is refused from its head, without its payload being
    // held; the channel comes back and the next good frame is shown.
    void riesenRahmen()
    {
        const quint64 gross = 100ull * 1000 * 1000;
        auto gesendet = std::make_shared<quint64>(0);
        server().setzeWsRoh([gross, gesendet](QSslSocket* s) {
            QPointer<QSslSocket> socket(s);
            auto nachlegen = [socket, gross, gesendet] {
                while (socket && socket->state() == QAbstractSocket::ConnectedState && *gesendet < gross
                       && socket->bytesToWrite() + socket->encryptedBytesToWrite() < 1024 * 1024) {
                    const quint64 k = qMin<quint64>(gross - *gesendet, 64 * 1024);
                    socket->write(QByteArray(qsizetype(k), 'x'));
                    *gesendet += k;
                }
            };
            QObject::connect(s, &QSslSocket::encryptedBytesWritten, s, nachlegen);
            s->write(rahmen(R"({"type":"auth_success"})"));
            s->write(rahmenKopf(gross));
            nachlegen();
        });
        QSignalSpy nachrichten(m_chat.get(), &ChatService::messageStream);
        QSignalSpy verbindung(m_chat.get(), &ChatService::connectionStream);
        const qint64 vorher = speicherKb();
        Laufend<bool> lauf(m_chat->connect(nummerLivegrenzen));
        QVERIFY(lauf.abwarten());
        QVERIFY(lauf.wert());
        // Refused: the socket goes, long before the payload could have arrived.
        QVERIFY(bisWahr([&] { return !m_chat->hatSocket(); }));
        QVERIFY2(*gesendet < gross, qPrintable(QString::number(*gesendet)));
        const qint64 nachher = speicherKb();
        if (vorher > 0 && nachher > 0)
            QVERIFY2(nachher - vorher < 40 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(nachher - vorher)));
        QCOMPARE(nachrichten.size(), 0);
        QVERIFY(m_chat->reconnectGeplant());

        // The next connection is an ordinary one: its next good frame is shown.
        server().setzeWsRoh(nullptr);
        const qsizetype vorherAuth = authFrames();
        m_env->uhr().vorspulen(2000);
        QVERIFY(bisWahr([&] { return authFrames() > vorherAuth; }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(bisWahr([&] { return m_chat->isConnected(); }));
        server().wsSendeAnAlle(
            QStringLiteral(R"({"type":"new_message","conversation_id":4,"sender_name":"Eva","message":"Hallo"})"));
        QVERIFY(bisWahr([&] { return nachrichten.size() == 1; }));
    }

    // One oversized message closes the socket (1009) in the middle of a
    // burst; after the reconnect what was missed is fetched from the
    // history, so at the end every message has been shown, each once.
    void uebergrossMittenImSchwall()
    {
        m_chat->joinConversation(4);
        Laufend<bool> lauf(m_chat->connect(nummerLivegrenzen));
        QVERIFY(bisWahr([&] { return authFrames() == 1; }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(lauf.abwarten() && lauf.wert());
        QList<qint64> gezeigt;
        QStringList texte;
        connect(m_chat.get(), &ChatService::messageStream, this, [&](const ChatMessage& m) {
            gezeigt << m.id;
            texte << m.message.left(10);
        });
        // A conversation left before the drop is not fetched.
        m_chat->joinConversation(9);
        server().wsSendeAnAlle(QStringLiteral(
            R"({"type":"new_message","conversation_id":9,"message_id":50,"sender_name":"Eva","message":"vorher"})"));
        QVERIFY(bisWahr([&] { return gezeigt == QList<qint64>{50}; }));
        m_chat->leaveConversation(9);
        gezeigt.clear();
        texte.clear();
        const QString riesig(qsizetype(wsGrenzen::maxNachricht) + 10, QLatin1Char('r'));
        const QList<QPair<int, QString>> schwall{{1, QStringLiteral("eins")},
                                                 {2, QStringLiteral("zwei")},
                                                 {3, riesig},
                                                 {4, QStringLiteral("vier")},
                                                 {5, QStringLiteral("fuenf")}};
        Json verlauf = Json::array();
        verlauf.push_back(
            Json{{"id", 0}, {"message", "alt"}, {"sender_name", "Eva"}, {"created_at", "2026-03-02 09:00:00"}});
        for (const auto& [id, text] : schwall) {
            server().wsSendeAnAlle(QString::fromUtf8(json::schreiben(Json{{"type", "new_message"},
                                                                          {"conversation_id", 4},
                                                                          {"message_id", id},
                                                                          {"sender_name", "Eva"},
                                                                          {"message", json::s(text)}})));
            verlauf.push_back(Json{
                {"id", id}, {"message", json::s(text)}, {"sender_name", "Eva"}, {"created_at", "2026-03-02 10:00:00"}});
        }
        QVERIFY(bisWahr([&] { return !m_chat->hatSocket(); }));
        server().antworte(QStringLiteral("POST"), QStringLiteral("/api/chat/messages.php"),
                          TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"messages", verlauf}})));

        const qsizetype vorherAuth = authFrames();
        m_env->uhr().vorspulen(2000);
        QVERIFY(bisWahr([&] { return authFrames() > vorherAuth; }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(bisWahr([&] { return gezeigt.size() >= 5; }));
        QVERIFY(warteschlangeAbarbeiten());
        QList<qint64> sortiert = gezeigt;
        std::sort(sortiert.begin(), sortiert.end());
        QCOMPARE(sortiert, (QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(texte.at(gezeigt.indexOf(3)), riesig.left(10));
        const auto anfragen = server().anfragenAn(QStringLiteral("/api/chat/messages.php"));
        QCOMPARE(anfragen.size(), 1);
        const auto body = json::parsen(anfragen.at(0).body);
        QVERIFY(body);
        QCOMPARE(json::ganzzahl(*body, "conversation_id"), std::optional<qint64>(4));
        QCOMPARE(json::text(*body, "mitgliedernummer"), std::optional<QString>(nummerLivegrenzen));
    }

    // The first live frame of a joined conversation is too large: nothing of it
    // was seen, yet the catch-up after the reconnect fetches it and shows what
    // is new to the member (not what was read before, not the own messages).
    void uebergrossAlsErstes()
    {
        m_chat->joinConversation(4);
        Laufend<bool> lauf(m_chat->connect(nummerLivegrenzen));
        QVERIFY(bisWahr([&] { return authFrames() == 1; }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(lauf.abwarten() && lauf.wert());
        QList<qint64> gezeigt;
        connect(m_chat.get(), &ChatService::messageStream, this, [&](const ChatMessage& m) { gezeigt << m.id; });
        const QString riesig(qsizetype(wsGrenzen::maxNachricht) + 10, QLatin1Char('r'));
        server().wsSendeAnAlle(QString::fromUtf8(json::schreiben(Json{{"type", "new_message"},
                                                                      {"conversation_id", 4},
                                                                      {"message_id", 7},
                                                                      {"sender_name", "Eva"},
                                                                      {"message", json::s(riesig)}})));
        QVERIFY(bisWahr([&] { return !m_chat->hatSocket(); }));
        QVERIFY(gezeigt.isEmpty());
        const Json verlauf = Json::array({
            Json{{"id", 5}, {"message", "gelesen"}, {"sender_name", "Eva"}, {"is_read", true}},
            Json{{"id", 6}, {"message", "eigene"}, {"is_own", true}},
            Json{{"id", 7}, {"message", json::s(riesig)}, {"sender_name", "Eva"}, {"is_read", false}},
            Json{{"id", 8}, {"message", "danach"}, {"sender_name", "Eva"}},
        });
        server().antworte(QStringLiteral("POST"), QStringLiteral("/api/chat/messages.php"),
                          TestServer::Antwort::json(json::schreiben(Json{{"success", true}, {"messages", verlauf}})));

        const qsizetype vorherAuth = authFrames();
        m_env->uhr().vorspulen(2000);
        QVERIFY(bisWahr([&] { return authFrames() > vorherAuth; }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(bisWahr([&] { return gezeigt.size() >= 2; }));
        QVERIFY(warteschlangeAbarbeiten());
        QCOMPARE(gezeigt, (QList<qint64>{7, 8}));
        QCOMPARE(server().anfragenAn(QStringLiteral("/api/chat/messages.php")).size(), 1);
    }

    // Frames up to the limit pass.
    void rahmenAnDerGrenze()
    {
        Laufend<bool> lauf(m_chat->connect(nummerLivegrenzen));
        QVERIFY(bisWahr([&] { return authFrames() == 1; }));
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"auth_success"})"));
        QVERIFY(lauf.abwarten() && lauf.wert());
        QSignalSpy nachrichten(m_chat.get(), &ChatService::messageStream);
        const QString kopf =
            QStringLiteral("{\"type\":\"new_message\",\"conversation_id\":4,\"sender_name\":\"Eva\",\"message\":\"");
        const QString text(qsizetype(wsGrenzen::maxFrame) - kopf.size() - 2, QLatin1Char('a'));
        server().wsSendeAnAlle(kopf + text + QStringLiteral("\"}"));
        QVERIFY(bisWahr([&] { return nachrichten.size() == 1; }));
        QVERIFY(m_chat->isConnected());
    }
};

QTEST_GUILESS_MAIN(TestLiveGrenzen)
#include "test_livegrenzen.moc"
