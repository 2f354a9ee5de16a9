#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeToasts.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/chat/ChatService.h"
#include "services/network/OfflineWaechter.h"
#include "services/network/Rueckzug.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString nummer = QStringLiteral("M10001");

QString textChatservice(const Json& j)
{
    return QString::fromUtf8(json::schreiben(j));
}

} // namespace

class TestChatService : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::unique_ptr<FakeToasts> m_toasts;
    std::unique_ptr<NotificationService> m_hinweise;
    std::unique_ptr<ChatService> m_chat;
    std::unique_ptr<QSignalSpy> m_fehler;

    TestServer& server() { return m_env->server(); }
    FakeUhr& uhr() { return m_env->uhr(); }

    void neuerDienst(OfflineWaechter* netz = nullptr)
    {
        m_chat = std::make_unique<ChatService>(&m_env->api(), m_hinweise.get(), netz);
        m_fehler = std::make_unique<QSignalSpy>(m_chat.get(), &ChatService::errorStream);
    }

    // Every frame the server got, in order.
    QStringList frames() const { return m_env->server().wsNachrichten(); }
    QStringList framesVom(const QString& typ) const
    {
        QStringList liste;
        for (const QString& f : frames()) {
            const auto j = json::parsen(f.toUtf8());
            if (j && json::text(*j, "type") == typ)
                liste << f;
        }
        return liste;
    }
    bool authKommt(qsizetype anzahl)
    {
        return bisWahr([this, anzahl] { return framesVom(QStringLiteral("auth")).size() >= anzahl; });
    }
    void antworten(const Json& frame) { server().wsSendeAnAlle(textChatservice(frame)); }

    // Connects and has the server accept the authentication.
    bool verbinden()
    {
        const qsizetype vorher = framesVom(QStringLiteral("auth")).size();
        Laufend<bool> lauf(m_chat->connect(nummer));
        if (!authKommt(vorher + 1))
            return false;
        antworten(Json{{"type", "auth_success"}});
        return lauf.abwarten() && lauf.wert();
    }
    // Hands the client one frame and waits until it was read.
    void empfangen(const QString& frame)
    {
        server().wsSendeAnAlle(frame);
        // A marker frame behind it shows that the reader got past it.
        QSignalSpy marke(m_chat.get(), &ChatService::callBusyStream);
        server().wsSendeAnAlle(QStringLiteral(R"({"type":"call_busy","conversation_id":-1})"));
        QVERIFY(bisWahr([&marke] { return marke.size() == 1; }));
    }
    QStringList fehlerTexte() const
    {
        QStringList liste;
        for (const QList<QVariant>& f : *m_fehler)
            liste << f.at(0).toString();
        return liste;
    }
    bool logEnthaelt(const QString& zeile) const { return m_env->logZeilen().contains(zeile); }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        m_env = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_env->aufbauen());
        m_toasts = std::make_unique<FakeToasts>();
        m_hinweise = std::make_unique<NotificationService>(m_toasts.get());
        neuerDienst();
    }
    void cleanup()
    {
        m_fehler.reset();
        m_chat.reset();
        m_hinweise.reset();
        m_toasts.reset();
        Dienste::setze<OfflineWaechter>(nullptr);
        m_env.reset();
    }

    void authFrame_data()
    {
        QTest::addColumn<bool>("mitToken");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<QString>("logZeile");
        QTest::newRow("mit Token") << true << R"({"type":"auth","mitgliedernummer":"M10001","token":"zugang-1"})"
                                   << "[I] [WS] Sending auth for M10001 (token: present)";
        QTest::newRow("ohne Token") << false << R"({"type":"auth","mitgliedernummer":"M10001"})"
                                    << "[I] [WS] Sending auth for M10001 (token: MISSING)";
    }
    void authFrame()
    {
        QFETCH(bool, mitToken);
        QFETCH(QString, erwartet);
        QFETCH(QString, logZeile);
        if (!mitToken)
            abwarten(m_env->api().clearTokens());
        QSignalSpy verbunden(m_chat.get(), &ChatService::connectionStream);
        QVERIFY(verbinden());
        QCOMPARE(frames().value(0), erwartet);
        QVERIFY2(logEnthaelt(logZeile), qPrintable(m_env->logZeilen().join('\n')));
        QCOMPARE(TestServer::wsPfad(server().wsVerbindungen().value(0)), QStringLiteral("/wss/"));
        QCOMPARE(verbunden.size(), 1);
        QCOMPARE(verbunden.at(0).at(0).toBool(), true);
        QVERIFY(m_chat->isConnected());

        // Connected: a second connect answers at once and sends nothing.
        QCOMPARE(abwarten(m_chat->connect(nummer)), true);
        QCOMPARE(frames().size(), 1);
    }

    // A server that never answers the auth frame: 10 s, then the waits of
    // the back-off; after the tenth attempt it goes on at the longest wait.
    void ohneAntwortDieWartezeiten()
    {
        Laufend<bool> lauf(m_chat->connect(nummer));
        QVERIFY(authKommt(1));
        uhr().vorspulen(ChatService::authFristMs - 1);
        QVERIFY(!lauf.fertig());
        uhr().vorspulen(1);
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), false);
        QCOMPARE(fehlerTexte(), QStringList{QStringLiteral("Connection timeout")});
        QVERIFY(logEnthaelt(QStringLiteral("[E] [WS] Connection timeout after 10s")));

        const QList<qint64> wartenS{2, 4, 8, 16, 32, 60, 60, 60, 60, 60, 60, 60};
        for (int i = 0; i < wartenS.size(); ++i) {
            const qsizetype vorher = framesVom(QStringLiteral("auth")).size();
            QCOMPARE(m_chat->reconnectAttempts(), i + 1);
            uhr().vorspulen(wartenS[i] * 1000 - 1);
            QVERIFY2(!m_chat->hatSocket(), qPrintable(QStringLiteral("attempt %1 came early").arg(i + 1)));
            uhr().vorspulen(1);
            QVERIFY2(authKommt(vorher + 1), qPrintable(QStringLiteral("attempt %1 missing").arg(i + 1)));
            uhr().vorspulen(ChatService::authFristMs);
            QVERIFY(bisWahr([this] { return !m_chat->hatSocket(); }));
        }
        QVERIFY(m_chat->shouldReconnect());
        QVERIFY(m_chat->reconnectGeplant());
        QVERIFY(logEnthaelt(QStringLiteral("[W] [WS-RECONNECT] Max reconnect attempts reached, retrying every 60s")));

        // A fresh connect starts the count over.
        Laufend<bool> neu(m_chat->connect(nummer));
        QVERIFY(authKommt(wartenS.size() + 2));
        antworten(Json{{"type", "auth_success"}});
        QVERIFY(neu.abwarten() && neu.wert());
        QCOMPARE(m_chat->reconnectAttempts(), 0);
    }

    // A connection that stayed up resets the count: a drop after it waits 2 s.
    void abbruchNachErfolg()
    {
        Laufend<bool> erster(m_chat->connect(nummer));
        QVERIFY(authKommt(1));
        uhr().vorspulen(ChatService::authFristMs);
        QVERIFY(erster.abwarten() && !erster.wert());
        uhr().vorspulen(2000);
        QVERIFY(authKommt(2));
        antworten(Json{{"type", "auth_success"}});
        QVERIFY(bisWahr([this] { return m_chat->isConnected(); }));
        uhr().vorspulen(rueckzug::stabilNachMs);
        QCOMPARE(m_chat->reconnectAttempts(), 0);

        QSignalSpy verbunden(m_chat.get(), &ChatService::connectionStream);
        server().wsTrenneAlle();
        QVERIFY(bisWahr([&verbunden] { return verbunden.size() == 1; }));
        QCOMPARE(verbunden.at(0).at(0).toBool(), false);
        QVERIFY(logEnthaelt(QStringLiteral("[W] [WS] WS connection closed")));
        QVERIFY(!m_chat->isConnected());
        uhr().vorspulen(1999);
        QVERIFY(!m_chat->hatSocket());
        uhr().vorspulen(1);
        QVERIFY(authKommt(3));
        QVERIFY(fehlerTexte() == QStringList{QStringLiteral("Connection timeout")});
    }

    // A server that accepts the sign-in and then closes at once is retried
    // with growing waits; the count starts over only once a connection has
    // stayed up a while.
    void kurzVerbundenKeinNeubeginn()
    {
        QVERIFY(verbinden());
        const QList<qint64> wartenS{2, 4, 8, 16};
        for (int i = 0; i < wartenS.size(); ++i) {
            server().wsTrenneAlle();
            QVERIFY(bisWahr([this] { return !m_chat->hatSocket() && m_chat->reconnectGeplant(); }));
            QCOMPARE(m_chat->reconnectAttempts(), i + 1);
            const qsizetype vorher = framesVom(QStringLiteral("auth")).size();
            uhr().vorspulen(wartenS[i] * 1000 - 1);
            QVERIFY2(!m_chat->hatSocket(), qPrintable(QStringLiteral("attempt %1 came early").arg(i + 1)));
            uhr().vorspulen(1);
            QVERIFY(authKommt(vorher + 1));
            antworten(Json{{"type", "auth_success"}});
            QVERIFY(bisWahr([this] { return m_chat->isConnected(); }));
        }
        uhr().vorspulen(rueckzug::stabilNachMs - 1);
        QCOMPARE(m_chat->reconnectAttempts(), wartenS.size());
        uhr().vorspulen(1);
        QCOMPARE(m_chat->reconnectAttempts(), 0);
        const qsizetype vorher = framesVom(QStringLiteral("auth")).size();
        server().wsTrenneAlle();
        QVERIFY(bisWahr([this] { return m_chat->reconnectGeplant(); }));
        uhr().vorspulen(2000);
        QVERIFY(authKommt(vorher + 1));
    }

    // Remembered conversations are joined again, in their order, before
    // connect returns; a left one is not.
    void wiederbetreten()
    {
        m_chat->joinConversation(7);
        m_chat->joinConversation(3);
        m_chat->joinConversation(9);
        m_chat->leaveConversation(3);
        QCOMPARE(m_chat->raeume(), (QList<qint64>{7, 9}));

        bool fertig = false;
        [](ChatService* chat, bool* fertig) -> QCoro::Task<> {
            auto verbinden = chat->connect(nummer);
            const bool ok = co_await verbinden;
            // The first frame after connect returned.
            if (ok)
                chat->sendTyping(1);
            *fertig = true;
        }(m_chat.get(), &fertig);
        QVERIFY(authKommt(1));
        antworten(Json{{"type", "auth_success"}});
        QVERIFY(bisWahr([&] { return fertig && frames().size() == 4; }));
        QCOMPARE(frames().mid(1), (QStringList{R"({"type":"join","conversation_id":7})",
                                              R"({"type":"join","conversation_id":9})",
                                              R"({"type":"typing","conversation_id":1})"}));
        QVERIFY(logEnthaelt(QStringLiteral("[I] [WS] Wiederbetrete 2 Raum/Raeume nach Anmeldung")));
    }

    // Overlapping calls share one socket and one answer.
    void einFlug()
    {
        Laufend<bool> a(m_chat->connect(nummer));
        Laufend<bool> b(m_chat->connect(nummer));
        QVERIFY(authKommt(1));
        antworten(Json{{"type", "auth_success"}});
        QVERIFY(a.abwarten() && b.abwarten());
        QVERIFY(a.wert() && b.wert());
        QCOMPARE(framesVom(QStringLiteral("auth")).size(), 1);
        QCOMPARE(server().wsVerbindungen().size(), 1);
    }

    // "auth_error": false, reconnect planned; the next attempt refreshes the
    // access token before its auth frame.
    void authFehler()
    {
        server().antworte(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh.php"),
                          TestServer::Antwort::json(R"({"success":true,"token":"zugang-2"})"));
        Laufend<bool> lauf(m_chat->connect(nummer));
        QVERIFY(authKommt(1));
        antworten(Json{{"type", "auth_error"}});
        QVERIFY(lauf.abwarten());
        QCOMPARE(lauf.wert(), false);
        QCOMPARE(fehlerTexte(), QStringList{QStringLiteral("Authentication failed")});
        uhr().vorspulen(2000);
        QVERIFY(authKommt(2));
        QCOMPARE(server().anfragenAn(QStringLiteral("/api/auth/refresh.php")).size(), 1);
        QCOMPARE(framesVom(QStringLiteral("auth")).value(1),
                 QStringLiteral(R"({"type":"auth","mitgliedernummer":"M10001","token":"zugang-2"})"));
    }

    // A refresh after "auth_error" that fails for a passing reason keeps the
    // tokens, and the channel tries again by the back-off table (a refusal
    // ends the session: abgelehnteErneuerungEndet).
    void authFehlerErneuerung_data()
    {
        QTest::addColumn<int>("art"); // 1: 500, 2: cut off
        QTest::addColumn<bool>("tokensBleiben");
        QTest::newRow("server error") << 1 << true;
        QTest::newRow("cut off") << 2 << true;
    }
    void authFehlerErneuerung()
    {
        QFETCH(int, art);
        QFETCH(bool, tokensBleiben);
        TestServer::Antwort antwort = TestServer::Antwort::json(R"({"success":false})", art == 0 ? 401 : 500);
        if (art == 2) {
            antwort = TestServer::Antwort::json(R"({"success":true,"token":"zugang-2"})");
            antwort.frueSchliessen = true;
        }
        server().antworte(QStringLiteral("POST"), QStringLiteral("/api/auth/refresh.php"), antwort);
        Laufend<bool> lauf(m_chat->connect(nummer));
        QVERIFY(authKommt(1));
        antworten(Json{{"type", "auth_error"}});
        QVERIFY(lauf.abwarten() && !lauf.wert());

        uhr().vorspulen(2000);
        QVERIFY(authKommt(2));
        QCOMPARE(server().anfragenAn(QStringLiteral("/api/auth/refresh.php")).size(), 1);
        QCOMPARE(m_env->api().token().has_value(), tokensBleiben);
        QCOMPARE(m_env->speicher().inhalt().contains(schluessel::accessToken.name()), tokensBleiben);
        const QString ohneToken = QStringLiteral(R"({"type":"auth","mitgliedernummer":"M10001"})");
        const QString mitToken = QStringLiteral(R"({"type":"auth","mitgliedernummer":"M10001","token":"zugang-1"})");
        QCOMPARE(framesVom(QStringLiteral("auth")).value(1), tokensBleiben ? mitToken : ohneToken);
        QVERIFY(m_chat->shouldReconnect());

        // Refused again: the next attempts follow the table.
        antworten(Json{{"type", "auth_error"}});
        QVERIFY(bisWahr([this] { return !m_chat->hatSocket() && m_chat->reconnectGeplant(); }));
        uhr().vorspulen(3999);
        QVERIFY(!m_chat->hatSocket());
        uhr().vorspulen(1);
        QVERIFY(authKommt(3));
        antworten(Json{{"type", "auth_success"}});
        QVERIFY(bisWahr([this] { return m_chat->isConnected(); }));
        uhr().vorspulen(rueckzug::stabilNachMs);
        QCOMPARE(m_chat->reconnectAttempts(), 0);
    }

    // A refused refresh (401) clears the tokens, which ends the session: no
    // further upgrade, a frame the server still sends shows no notice, and the
    // next sign-in opens a new socket with its own token.
    void abgelehnteErneuerungEndet()
    {
        const QString refresh = QStringLiteral("/api/auth/refresh.php");
        server().antworte(QStringLiteral("POST"), refresh, TestServer::Antwort::json(R"({"success":false})", 401));
        m_chat->joinConversation(4);
        QSignalSpy upgrades(&server(), &TestServer::wsVerbunden);
        Laufend<bool> lauf(m_chat->connect(nummer));
        QVERIFY(authKommt(1));
        QList<QWebSocket*> alt = server().wsVerbindungen();
        QCOMPARE(alt.size(), 1);
        antworten(Json{{"type", "auth_error"}});
        QVERIFY(lauf.abwarten() && !lauf.wert());
        uhr().vorspulen(2000);
        QVERIFY(bisWahr([&] { return server().anfragenAn(refresh).size() == 1 && !m_env->api().token(); }));
        QVERIFY(bisWahr([this] { return !m_chat->hatSocket(); }));
        QVERIFY(!m_chat->shouldReconnect());
        QVERIFY(!m_chat->reconnectGeplant());

        // Whatever socket the server still holds: a message to it is no notice.
        antworten(Json{{"type", "new_message"},
                       {"conversation_id", 4},
                       {"message_id", 9},
                       {"sender_name", "Eva"},
                       {"message", "Dringend"},
                       {"urgent", true}});
        for (int i = 0; i < 8; ++i)
            uhr().vorspulen(60000);
        QVERIFY(warteschlangeAbarbeiten());
        QCOMPARE(upgrades.size(), 1);
        QCOMPARE(framesVom(QStringLiteral("auth")).size(), 1);
        QVERIFY(m_toasts->gezeigt.isEmpty());
        QVERIFY(!m_chat->hatSocket());

        // The next sign-in: a new socket, with the new token.
        abwarten(m_env->api().saveTokens(QStringLiteral("zugang-neu"), QStringLiteral("erneuerung-neu"), nummer));
        Laufend<bool> neu(m_chat->connect(nummer));
        QVERIFY(authKommt(2));
        QCOMPARE(upgrades.size(), 2);
        QCOMPARE(framesVom(QStringLiteral("auth")).value(1),
                 QStringLiteral(R"({"type":"auth","mitgliedernummer":"M10001","token":"zugang-neu"})"));
        antworten(Json{{"type", "auth_success"}});
        QVERIFY(neu.abwarten() && neu.wert());
    }

    // Signing out ends the channel for good.
    void abmeldenTrennt()
    {
        m_chat->joinConversation(4);
        QVERIFY(verbinden());
        QSignalSpy verbunden(m_chat.get(), &ChatService::connectionStream);
        abwarten(m_env->api().clearTokens());
        QCOMPARE(verbunden.size(), 1);
        QVERIFY(!m_chat->hatSocket());
        QVERIFY(!m_chat->shouldReconnect());
        QVERIFY(m_chat->raeume().isEmpty());
        QVERIFY(bisWahr([this] { return server().wsVerbindungen().isEmpty(); }));
        uhr().vorspulen(120000);
        QVERIFY(!m_chat->hatSocket());
    }

    // The server back online: no need to sit out a long wait.
    void netzZurueck()
    {
        auto& netz = Dienste::hole<OfflineWaechter>();
        bool erreichbar = false;
        netz.setzeProbe([&erreichbar]() -> QCoro::Task<bool> { co_return erreichbar; });
        netz.start(QUrl(QStringLiteral("https://example.invalid/api")));
        neuerDienst(&netz);

        Laufend<bool> lauf(m_chat->connect(nummer));
        QVERIFY(authKommt(1));
        uhr().vorspulen(ChatService::authFristMs);
        QVERIFY(lauf.abwarten());
        const QList<qint64> wartenS{2, 4, 8, 16};
        for (int i = 0; i < wartenS.size(); ++i) {
            uhr().vorspulen(wartenS[i] * 1000);
            QVERIFY(authKommt(i + 2));
            uhr().vorspulen(ChatService::authFristMs);
            QVERIFY(bisWahr([this] { return !m_chat->hatSocket(); }));
        }
        // Now 32 s to wait; the watcher sees the server gone, then back.
        netz.verdacht();
        uhr().vorspulen(OfflineWaechter::verdachtPauseMs);
        QVERIFY(bisWahr([&netz] { return netz.zustand() == OfflineZustand::offline; }));
        QVERIFY(!m_chat->hatSocket());
        erreichbar = true;
        netz.jetztVersuchen();
        QVERIFY(bisWahr([&netz] { return netz.zustand() != OfflineZustand::offline; }));
        QVERIFY(authKommt(6));
    }

    void ping_data()
    {
        QTest::addColumn<bool>("stumm");
        QTest::newRow("Gegenstelle antwortet") << false;
        QTest::newRow("Gegenstelle stumm") << true;
    }
    // A ping 20 s after the last pong; without a pong within 20 s the
    // socket counts as closed and the first retry follows 2 s later.
    void ping()
    {
        QFETCH(bool, stumm);
        server().setzeWsStumm(stumm);
        Laufend<bool> lauf(m_chat->connect(nummer));
        if (stumm)
            QVERIFY(bisWahr([this] { return server().wsStummeVerbindungen() == 1; }));
        else
            QVERIFY(authKommt(1));
        antworten(Json{{"type", "auth_success"}});
        QVERIFY(lauf.abwarten() && lauf.wert());
        QSignalSpy verbunden(m_chat.get(), &ChatService::connectionStream);

        uhr().vorspulen(ChatService::pingAbstandMs - 1);
        QVERIFY(!m_chat->wartetAufPong());
        uhr().vorspulen(1);
        QVERIFY(m_chat->wartetAufPong());
        if (!stumm) {
            QVERIFY(bisWahr([this] { return !m_chat->wartetAufPong(); }));
            // The pong set the next ping 20 s out; it too is answered.
            uhr().vorspulen(ChatService::pingAbstandMs);
            QVERIFY(m_chat->wartetAufPong());
            QVERIFY(bisWahr([this] { return !m_chat->wartetAufPong(); }));
            uhr().vorspulen(ChatService::pongFristMs);
            QVERIFY(m_chat->isConnected());
            QCOMPARE(verbunden.size(), 0);
            return;
        }
        uhr().vorspulen(ChatService::pongFristMs - 1);
        QVERIFY(m_chat->isConnected());
        uhr().vorspulen(1);
        QVERIFY(!m_chat->isConnected());
        QCOMPARE(verbunden.size(), 1);
        QCOMPARE(verbunden.at(0).at(0).toBool(), false);
        QVERIFY(logEnthaelt(QStringLiteral("[W] [WS] WS connection closed")));
        uhr().vorspulen(1999);
        QCOMPARE(server().anfragenAn(QStringLiteral("/wss/")).size(), 1);
        uhr().vorspulen(1);
        QVERIFY(bisWahr([this] { return server().anfragenAn(QStringLiteral("/wss/")).size() == 2; }));
    }

    void ohneSocketVerworfen()
    {
        m_chat->sendTyping(3);
        m_chat->sendCallEnd(3);
        QVERIFY(verbinden());
        QCOMPARE(frames().size(), 1);
    }

    void lesefehler_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("fehler");
        QTest::newRow("kein JSON") << "{nicht" << "Failed to parse message: FormatException: ";
        QTest::newRow("Liste") << "[1,2]" << "Failed to parse message: TypeError: the frame is not a JSON object";
        QTest::newRow("Gespräch als Text")
            << R"({"type":"call_offer","conversation_id":"12","caller_id":5,"caller_name":"Eva","sdp":"v=0"})"
            << R"(Failed to parse message: TypeError: "conversation_id" is not an integer)";
        QTest::newRow("Absender als Text") << R"({"type":"new_message","sender_id":"7","message":"x"})"
                                           << R"(Failed to parse message: TypeError: "sender_id" is not an integer)";
        QTest::newRow("is_admin kein bool") << R"({"type":"typing","is_admin":1})"
                                            << R"(Failed to parse message: TypeError: "is_admin" is not a bool)";
        QTest::newRow("Plattform als Zahl") << R"({"type":"new_device_login","platform":3})"
                                            << R"(Failed to parse message: TypeError: "platform" is not a text)";
        QTest::newRow("Ids keine Zahlen") << R"({"type":"message_expired","message_ids":[1,"2"]})"
                                          << R"(Failed to parse message: TypeError: "message_ids" is not a list of integers)";
    }
    // A frame that cannot be read reaches the error stream only; the next is read.
    void lesefehler()
    {
        QFETCH(QString, frame);
        QFETCH(QString, fehler);
        QVERIFY(verbinden());
        QSignalSpy angebote(m_chat.get(), &ChatService::callOfferStream);
        QSignalSpy nachrichten(m_chat.get(), &ChatService::messageStream);
        QSignalSpy tippen(m_chat.get(), &ChatService::typingStream);
        QSignalSpy geraete(m_chat.get(), &ChatService::newDeviceLoginStream);
        QSignalSpy abgelaufen(m_chat.get(), &ChatService::messageExpiredStream);
        empfangen(frame);
        QCOMPARE(fehlerTexte().size(), 1);
        QVERIFY2(fehlerTexte().at(0).startsWith(fehler), qPrintable(fehlerTexte().at(0)));
        QCOMPARE(angebote.size() + nachrichten.size() + tippen.size() + geraete.size() + abgelaufen.size(), 0);
        QVERIFY(m_toasts->gezeigt.isEmpty());
        QVERIFY(m_chat->isConnected());
        if (QTest::currentDataTag() == QByteArray("Gespräch als Text"))
            QVERIFY(logEnthaelt(QStringLiteral("[I] [CHAT] 📞📞📞 WebSocket: CALL_OFFER received!")));
    }

    // Nested far deeper than any reader may recurse: dropped like any
    // unreadable frame, the socket stays open and the next frame is read.
    void tiefVerschachtelt()
    {
        QVERIFY(verbinden());
        QSignalSpy nachrichten(m_chat.get(), &ChatService::messageStream);
        constexpr int tiefe = 100000;
        QString frame = QStringLiteral(R"({"type":"new_message","conversation_id":4,"message":)");
        frame.reserve(frame.size() + tiefe * 6 + 40);
        for (int i = 0; i < tiefe; ++i)
            frame += QStringLiteral(R"({"a":)");
        frame += QStringLiteral("1");
        frame += QString(tiefe, QLatin1Char('}'));
        frame += QLatin1Char('}');
        empfangen(frame);
        QCOMPARE(fehlerTexte().size(), 1);
        QVERIFY2(fehlerTexte().at(0).startsWith(QStringLiteral("Failed to parse message: FormatException: ")),
                 qPrintable(fehlerTexte().at(0)));
        QVERIFY(nachrichten.isEmpty());
        QVERIFY(m_toasts->gezeigt.isEmpty());
        QVERIFY(m_chat->isConnected());
        QCOMPARE(server().wsVerbindungen().size(), 1);

        empfangen(QStringLiteral(R"({"type":"new_message","conversation_id":4,"sender_name":"Eva","message":"Hallo"})"));
        QCOMPARE(nachrichten.size(), 1);
        QCOMPARE(nachrichten.at(0).at(0).value<ChatMessage>().message, QStringLiteral("Hallo"));
        QCOMPARE(fehlerTexte().size(), 1);
    }

    // Remote candidates and the ids of people reach the log only as type,
    // count and length.
    void anrufLogOhneAdressen()
    {
        QVERIFY(verbinden());
        empfangen(QStringLiteral(R"({"type":"call_offer","conversation_id":4,"caller_id":"M20417","caller_name":"Eva","sdp":"v=0"})"));
        empfangen(QStringLiteral(R"({"type":"ice_candidate","conversation_id":4,"sdp_mid":"0","sdp_mline_index":0,)"
                                 R"("candidate":"candidate:1 1 udp 1686052607 203.0.113.7 54321 typ srflx raddr 192.168.1.20 rport 40000"})"));
        empfangen(QStringLiteral(R"({"type":"ice_candidate","conversation_id":4,"candidate":"candidate:2 1 udp 41885439 198.51.100.9 3478 typ relay"})"));
        empfangen(QStringLiteral(R"({"type":"remote_offer","conversation_id":4,"controller_id":"M20417"})"));
        const QString log = m_env->logZeilen().join(QLatin1Char('\n'));
        for (const char* geheim : {"203.0.113.7", "54321", "192.168.1.20", "198.51.100.9", "3478", "M20417"})
            QVERIFY2(!log.contains(QLatin1String(geheim)), geheim);
        QVERIFY(logEnthaelt(QStringLiteral("[I] [CHAT] 🧊 Candidate: typ srflx (#1)")));
        QVERIFY(logEnthaelt(QStringLiteral("[I] [CHAT] 🧊 Candidate: typ relay (#2)")));
        QVERIFY(logEnthaelt(QStringLiteral("[I] [CHAT] 📞 From: (id, 6 Z.)")));
    }

    void stilleTypen_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::newRow("joined") << R"({"type":"joined","conversation_id":"x"})";
        QTest::newRow("user_left") << R"({"type":"user_left"})";
        QTest::newRow("unbekannt") << R"({"type":"gibt_es_nicht","conversation_id":"x"})";
        QTest::newRow("ohne type") << R"({"conversation_id":1})";
        QTest::newRow("type als Zahl") << R"({"type":5})";
    }
    void stilleTypen()
    {
        QFETCH(QString, frame);
        QVERIFY(verbinden());
        empfangen(frame);
        QVERIFY(fehlerTexte().isEmpty());
        QVERIFY(m_toasts->gezeigt.isEmpty());
    }

    void nachrichtHinweis_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("titel"); // empty: no toast
        QTest::addColumn<QString>("koerper");
        QTest::addColumn<QString>("text"); // of the record
        const QString normal = QStringLiteral("Neue Nachricht von Eva");
        const QString dringend = QStringLiteral("🚨 DRINGEND: Eva");
        QTest::newRow("gewöhnlich") << R"({"type":"new_message","conversation_id":4,"sender_name":"Eva","message":"Hallo"})"
                                    << normal << "Hallo" << "Hallo";
        QTest::newRow("eigene nach Nummer")
            << R"({"type":"new_message","sender_mitgliedernummer":"M10001","message":"Hallo","translated_message":"Hello"})"
            << "" << "" << "Hallo";
        QTest::newRow("sender_id ist nicht die Nummer") << R"({"type":"new_message","sender_id":10001,"message":"x"})"
                                                        << "Neue Nachricht von " << "x" << "x";
        QTest::newRow("fremde übersetzt")
            << R"({"type":"new_message","sender_name":"Eva","message":"Hallo","translated_message":"Hello"})"
            << normal << "Hello" << "Hello";
        QTest::newRow("urgent 1 trotz leise")
            << R"({"type":"new_message","sender_name":"Eva","message":"m","urgent":1,"leise":true})" << dringend
            << "m" << "m";
        QTest::newRow("urgent true") << R"({"type":"new_message","sender_name":"Eva","message":"m","urgent":true})"
                                     << dringend << "m" << "m";
        QTest::newRow("urgent als Text") << R"({"type":"new_message","sender_name":"Eva","message":"m","urgent":"1"})"
                                         << normal << "m" << "m";
        QTest::newRow("Schatzmeisterin")
            << R"({"type":"new_message","sender_name":"Eva","sender_role":"SchatzMeisterin","message":"m"})" << dringend
            << "m" << "m";
        QTest::newRow("Vorsitzer leise 1")
            << R"({"type":"new_message","sender_name":"Eva","sender_role":"Vorsitzer","message":"m","leise":1})"
            << normal << "m" << "m";
        QTest::newRow("Kassierer leise false")
            << R"({"type":"new_message","sender_name":"Eva","sender_role":"kassierer","message":"m","leise":false})"
            << dringend << "m" << "m";
        QTest::newRow("Mitgliedergrunder") << R"({"type":"new_message","sender_name":"Eva","sender_role":"Mitgliedergrunder","message":"m"})"
                                           << dringend << "m" << "m";
        QTest::newRow("Mitarbeiterin") << R"({"type":"new_message","sender_name":"Eva","sender_role":"Mitarbeiterin","message":"m"})"
                                       << normal << "m" << "m";
        QTest::newRow("Vorschau") << R"({"type":"new_message","sender_name":"Eva","message":"lang","vorschau":"  kurz "})"
                                  << normal << "kurz" << "lang";
        QTest::newRow("Vorschau leer") << R"({"type":"new_message","sender_name":"Eva","message":"lang","vorschau":"   "})"
                                       << normal << "lang" << "lang";
        QTest::newRow("leer") << R"({"type":"new_message"})" << "Neue Nachricht von " << "" << "";
    }
    // Every message reaches the stream; own ones raise no toast.
    void nachrichtHinweis()
    {
        QFETCH(QString, frame);
        QFETCH(QString, titel);
        QFETCH(QString, koerper);
        QFETCH(QString, text);
        QVERIFY(verbinden());
        QSignalSpy nachrichten(m_chat.get(), &ChatService::messageStream);
        empfangen(frame);
        QCOMPARE(nachrichten.size(), 1);
        const auto m = nachrichten.at(0).at(0).value<ChatMessage>();
        QCOMPARE(m.message, text);
        if (titel.isEmpty()) {
            QCOMPARE(m_toasts->gezeigt.size(), 0);
            QVERIFY(logEnthaelt(QStringLiteral("[D] [CHAT] ChatService: Skipping notification for own message")));
            return;
        }
        QCOMPARE(m_toasts->gezeigt.size(), 1);
        QCOMPARE(m_toasts->gezeigt[0].titel, titel);
        QCOMPARE(m_toasts->gezeigt[0].text, koerper);
        QCOMPARE(logEnthaelt(QStringLiteral("[I] [CHAT] 🚨 URGENT message notification shown")), titel.startsWith("🚨"));
    }

    void eigeneNachSenderId()
    {
        // A member number that is only digits matches "sender_id" as text.
        Laufend<bool> lauf(m_chat->connect(QStringLiteral("10001")));
        QVERIFY(authKommt(1));
        antworten(Json{{"type", "auth_success"}});
        QVERIFY(lauf.abwarten() && lauf.wert());
        QSignalSpy nachrichten(m_chat.get(), &ChatService::messageStream);
        empfangen(QStringLiteral(R"({"type":"new_message","sender_id":10001,"message":"x"})"));
        QCOMPARE(nachrichten.size(), 1);
        QVERIFY(m_toasts->gezeigt.isEmpty());
    }

    void ereignisseMitHinweis()
    {
        QVERIFY(verbinden());
        QSignalSpy angebote(m_chat.get(), &ChatService::callOfferStream);
        QSignalSpy tickets(m_chat.get(), &ChatService::ticketNotificationStream);
        QSignalSpy geraete(m_chat.get(), &ChatService::newDeviceLoginStream);
        QSignalSpy fehler(m_chat.get(), &ChatService::errorStream);
        empfangen(QStringLiteral(R"({"type":"call_offer","conversation_id":12,"caller_id":5,"caller_name":"Eva","sdp":"v=0"})"));
        empfangen(QStringLiteral(R"({"type":"ticket_notification","ticket_id":8,"message":"Antwort da"})"));
        empfangen(QStringLiteral(R"({"type":"new_device_login","device_name":"Laptop","ip_address":"10.0.0.2"})"));
        empfangen(QStringLiteral(R"({"type":"error","error":"Kein Zutritt"})"));
        QCOMPARE(angebote.size(), 1);
        const auto angebot = angebote.at(0).at(0).value<CallOfferEvent>();
        QCOMPARE(angebot.conversationId, 12);
        QCOMPARE(angebot.callerId, QStringLiteral("5"));
        QCOMPARE(angebot.sdpType, QStringLiteral("offer"));
        QCOMPARE(tickets.size(), 1);
        QCOMPARE(geraete.size(), 1);
        QCOMPARE(fehler.size(), 1);
        QCOMPARE(fehler.at(0).at(0).toString(), QStringLiteral("Kein Zutritt"));
        QCOMPARE(m_toasts->gezeigt.size(), 3);
        QCOMPARE(m_toasts->gezeigt[0].titel, QStringLiteral("Eingehender Anruf"));
        QCOMPARE(m_toasts->gezeigt[0].text, QStringLiteral("Eva ruft an..."));
        QCOMPARE(m_toasts->gezeigt[1].titel, QStringLiteral("Ticket Update"));
        QCOMPARE(m_toasts->gezeigt[1].text, QStringLiteral("Antwort da"));
        QCOMPARE(m_toasts->gezeigt[2].titel, QStringLiteral("Neue Anmeldung erkannt"));
        QCOMPARE(m_toasts->gezeigt[2].text, QStringLiteral("Laptop • 10.0.0.2"));
        QVERIFY(logEnthaelt(QStringLiteral("[I] [CHAT] 📞 SDP Length: 3 characters")));
    }

    void signal_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("gesendet");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("warnung");
        QTest::newRow("Angebot")
            << R"({"type":"call_offer","conversation_id":5,"sdp":"v=0","sdp_type":"offer","target_user_id":9})" << true
            << R"({"type":"call_offer","conversation_id":5,"sdp":"v=0","sdp_type":"offer"})" << "";
        QTest::newRow("Angebot ohne sdp") << R"({"type":"call_offer","conversation_id":5})" << false << ""
                                          << "[W] [CALL] VoiceCall: unvollständiges Signal call_offer verworfen";
        QTest::newRow("Gespräch als Text") << R"({"type":"call_offer","conversation_id":"5","sdp":"v","sdp_type":"o"})"
                                           << false << ""
                                           << R"([W] [CALL] VoiceCall: Signal ohne Gespräch verworfen (type=call_offer, conversation_id="5"))";
        QTest::newRow("Ablehnung ohne Grund") << R"({"type":"call_reject","conversation_id":5})" << true
                                              << R"({"type":"call_reject","conversation_id":5,"reason":"rejected"})" << "";
        QTest::newRow("Ablehnung besetzt") << R"({"type":"call_reject","conversation_id":5,"reason":"busy"})" << true
                                           << R"({"type":"call_reject","conversation_id":5,"reason":"busy"})" << "";
        QTest::newRow("Ende") << R"({"type":"call_end","conversation_id":5})" << true
                              << R"({"type":"call_end","conversation_id":5})" << "";
        QTest::newRow("ICE")
            << R"({"type":"ice_candidate","conversation_id":5,"candidate":"c","sdp_mid":"0","sdp_mline_index":1})"
            << true << R"({"type":"ice_candidate","conversation_id":5,"candidate":"c","sdp_mid":"0","sdp_mline_index":1})"
            << "";
        QTest::newRow("ICE Index als Text")
            << R"({"type":"ice_candidate","conversation_id":5,"candidate":"c","sdp_mid":"0","sdp_mline_index":"1"})"
            << false << "" << "[W] [CALL] VoiceCall: unvollständiges Signal ice_candidate verworfen";
        QTest::newRow("fremder Typ") << R"({"type":"remote_end","conversation_id":5})" << false << ""
                                     << "[W] [CALL] VoiceCall: unvollständiges Signal remote_end verworfen";
    }
    void signal()
    {
        QFETCH(QString, signal);
        QFETCH(bool, gesendet);
        QFETCH(QString, frame);
        QFETCH(QString, warnung);
        QVERIFY(verbinden());
        QCOMPARE(m_chat->anrufSignalWeitergeben(*json::parsen(signal.toUtf8())), gesendet);
        m_chat->sendTyping(0);
        QVERIFY(bisWahr([this] { return frames().size() >= 2 && frames().last().contains("typing"); }));
        QCOMPARE(frames().mid(1, frames().size() - 2), gesendet ? QStringList{frame} : QStringList{});
        if (!warnung.isEmpty())
            QVERIFY2(logEnthaelt(warnung), qPrintable(m_env->logZeilen().join('\n')));
    }

    void fernhilfeAntwort()
    {
        QVERIFY(verbinden());
        m_chat->sendRemoteAnswer(6, QStringLiteral("v=0"), QStringLiteral("answer"), true, {}, false);
        m_chat->sendRemoteAnswer(6, QStringLiteral("v=0"), QStringLiteral("answer"), false,
                                 {QStringLiteral("Bildschirm 1"), QStringLiteral("Bildschirm 2")}, true);
        m_chat->sendReadReceipt(6, {1, 2});
        m_chat->sendReactionUpdate(6, 2, QString());
        QVERIFY(bisWahr([this] { return frames().size() == 5; }));
        QCOMPARE(frames().mid(1),
                 (QStringList{
                     R"({"type":"remote_answer","conversation_id":6,"sdp":"v=0","sdp_type":"answer","plattform":"windows","steuerung":false,"bild_frei":true})",
                     R"({"type":"remote_answer","conversation_id":6,"sdp":"v=0","sdp_type":"answer","plattform":"windows","steuerung":true,"bild_frei":false,"bildschirme":["Bildschirm 1","Bildschirm 2"]})",
                     R"({"type":"read_receipt","conversation_id":6,"message_ids":[1,2],"status":"read"})",
                     R"({"type":"reaction_update","conversation_id":6,"message_id":2,"reaction":""})"}));
    }
};

QTEST_GUILESS_MAIN(TestChatService)
#include "test_chatservice.moc"
