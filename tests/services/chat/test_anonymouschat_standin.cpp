#include "Abwarten.h"
#include "FakeUhr.h"
#include "AnonymerChatEndpunkte.h"
#include "StandinServer.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/chat/AnonymousChatService.h"
#include "services/chat/ChatService.h"
#include "services/network/HttpClientFactory.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using namespace norvana::test;

// The anonymous chat against the local stand-in, as `scripts/run` shows it:
// a visitor's message gets a staff answer, live and in the message list.
class TestAnonymousChatStandin : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeUhr> m_uhr;
    std::unique_ptr<standin::StandinServer> m_server;
    std::unique_ptr<AnonymousChatService> m_dienst;
    std::unique_ptr<ChatService> m_chat;

    std::unique_ptr<AnonymousChatService> neuerDienst()
    {
        return std::make_unique<AnonymousChatService>(HttpClientFactory::createPinnedHttpClient());
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_uhr = std::make_unique<FakeUhr>();
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        m_server = std::make_unique<standin::StandinServer>();
        QVERIFY(m_server->starten());
        serverAuf(m_server->basis());
        m_dienst = neuerDienst();
        m_chat = std::make_unique<ChatService>(nullptr, nullptr, nullptr, ChatService::liveAdresse());
    }
    void cleanup()
    {
        m_chat.reset();
        m_dienst.reset();
        m_server.reset();
        serverAuf(QUrl());
        Plattform::zuruecksetzen();
        m_uhr.reset();
    }

    void gespraech()
    {
        const std::optional<AnonymousChatSession> s = abwarten(m_dienst->startSession());
        QVERIFY(s);
        QVERIFY(!s->token.isEmpty());
        QVERIFY(abwarten(m_chat->connectAlsBesucher(s->mitgliedernummer)));
        m_chat->joinConversation(s->conversationId);
        QSignalSpy live(m_chat.get(), &ChatService::messageStream);
        QSignalSpy tippt(m_chat.get(), &ChatService::typingStream);

        const std::optional<qint64> eigen = abwarten(m_dienst->sendMessage(s->conversationId, QStringLiteral("Hallo")));
        QVERIFY(eigen);
        const QList<Json> erste = abwarten(m_dienst->fetchMessages(s->conversationId, 0));
        QCOMPARE(erste.size(), 1);
        QCOMPARE(json::ganzzahl(erste[0], "id"), *eigen);
        QCOMPARE(json::wahrheit(erste[0], "is_admin"), false);

        m_uhr->vorspulen(standin::AnonymerChatEndpunkte::kAntwortNachMs);
        QVERIFY(bisWahr([&] { return live.size() == 1; }));
        QCOMPARE(tippt.size(), 1);
        const auto antwort = live.at(0).at(0).value<ChatMessage>();
        QCOMPARE(antwort.conversationId, s->conversationId);
        QVERIFY(antwort.isAdmin);
        // The poll brings the same message under the same id.
        const QList<Json> neu = abwarten(m_dienst->fetchMessages(s->conversationId, *eigen));
        QCOMPARE(neu.size(), 1);
        QCOMPARE(json::ganzzahl(neu[0], "id"), antwort.id);

        // The same visitor comes back to the same conversation.
        auto wieder = neuerDienst();
        const std::optional<AnonymousChatSession> zweite = abwarten(wieder->startSession());
        QVERIFY(zweite);
        QCOMPARE(zweite->conversationId, s->conversationId);
    }

    // The visitor signs in with the number of an opened chat alone.
    void gastAnmeldung_data()
    {
        QTest::addColumn<bool>("geoeffnet");
        QTest::newRow("number of an opened chat") << true;
        QTest::newRow("number of no chat") << false;
    }
    void gastAnmeldung()
    {
        QFETCH(bool, geoeffnet);
        const std::optional<AnonymousChatSession> s = abwarten(m_dienst->startSession());
        QVERIFY(s);
        const QString nummer = geoeffnet ? s->mitgliedernummer : QStringLiteral("G999999");
        QCOMPARE(abwarten(m_chat->connectAlsBesucher(nummer), m_uhr.get(), 0), geoeffnet);
        m_chat->disconnect();
    }

    // Another visitor's conversation is not theirs to read or write.
    void fremdesGespraech()
    {
        const std::optional<AnonymousChatSession> s = abwarten(m_dienst->startSession());
        QVERIFY(s);
        QVERIFY(abwarten(m_dienst->sendMessage(s->conversationId, QStringLiteral("Hallo"))));
        Plattform::setze<Einstellungen>(std::make_shared<SpeicherEinstellungen>());
        auto anderer = neuerDienst();
        QVERIFY(abwarten(anderer->fetchMessages(s->conversationId, 0)).isEmpty());
        QVERIFY(!abwarten(anderer->sendMessage(s->conversationId, QStringLiteral("x"))));
    }
};

QTEST_GUILESS_MAIN(TestAnonymousChatStandin)
#include "test_anonymouschat_standin.moc"
