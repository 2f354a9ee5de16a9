#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeRtc.h"
#include "FakeToene.h"
#include "LogMitschrift.h"
#include "MitgliedUmgebung.h"
#include "TestVertrauen.h"

#include "models/chat/LiveEreignisse.h"
#include "services/Dienste.h"
#include "services/LanguageService.h"
#include "services/calls/VoiceCallService.h"
#include "services/chat/ChatService.h"
#include "services/chat/ChatSteuerung.h"
#include "services/network/NetworkInfoService.h"
#include "services/platform/Einstellungen.h"
#include "services/sitzung/MitgliedSitzung.h"

#include <QSignalSpy>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString verlaufPfad = QStringLiteral("/api/chat/messages.php");

ChatMessage nachricht(qint64 id, qint64 gespraech)
{
    ChatMessage m;
    m.id = id;
    m.conversationId = gespraech;
    m.senderId = 3;
    m.senderName = QStringLiteral("Eva");
    m.senderRole = QStringLiteral("vorsitzender");
    m.message = QStringLiteral("Live %1").arg(id);
    m.createdAt = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    return m;
}

// The rows as the server would see them, with their local keys.
QList<QByteArray> abbild(const ChatSteuerung& s)
{
    QList<QByteArray> zeilen;
    for (const ChatZeile& z : s.rows())
        zeilen << QByteArray::number(z.schluessel) + ' ' + json::schreiben(z.toJson());
    return zeilen;
}

} // namespace

// The chat's controller alone: no window, no widget.
class TestChatSteuerung : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::MitgliedUmgebung> m_u;
    std::shared_ptr<ChatService> m_chat;
    std::vector<std::unique_ptr<MitgliedSitzung>> m_sitzungen;

    // A signed-in member for one controller; it outlives the controller until the test ends.
    MitgliedSitzung* sitzung()
    {
        m_sitzungen.push_back(
            std::make_unique<MitgliedSitzung>(AnmeldeMitglied{QStringLiteral("Anna Weber"), QStringLiteral("M10001")}));
        return m_sitzungen.back().get();
    }

    std::unique_ptr<ChatSteuerung> oeffnen()
    {
        auto s = std::make_unique<ChatSteuerung>(sitzung());
        QSignalSpy fertig(s.get(), &ChatSteuerung::gestartet);
        s->starten();
        if (!test::bisWahr([&] { return fertig.count() > 0; }))
            qWarning("start did not end");
        return s;
    }

private slots:
    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_u = std::make_unique<test::MitgliedUmgebung>();
        QVERIFY(m_u->aufbauen());
        Dienste::setze<LanguageService>(std::make_shared<LanguageService>());
        m_chat = m_u->kanalSetzen(test::MitgliedUmgebung::Kanal::abgewiesen, false);
        m_u->anrufeSetzen(test::MitgliedUmgebung::Relais::keines);
        Dienste::setze<NetworkInfoService>(std::make_shared<NetworkInfoService>());
        m_u->antworte(QStringLiteral("/api/chat/support_status.php"),
                      TestServer::Antwort::json(R"({"success":true,"any_online":false})"));
        m_u->antworte(QStringLiteral("/api/chat/start.php"),
                      TestServer::Antwort::json(R"({"success":true,"conversation_id":17})"));
        m_u->antworte(verlaufPfad,
                      TestServer::Antwort::json(
                          R"({"success":true,"messages":[)"
                          R"({"id":1,"message":"Hallo","sender_name":"Eva","is_own":false,"created_at":"2026-03-02T09:00:00"},)"
                          R"({"id":2,"message":"Wie geht es?","sender_name":"Eva","is_own":false,"created_at":"2026-03-02T09:01:00"},)"
                          R"({"id":3,"message":"Gut","sender_name":"Anna Weber","is_own":true,"status":"sent","created_at":"2026-03-02T09:02:00"}]})"));
    }

    void cleanup()
    {
        m_sitzungen.clear();
        m_chat.reset();
        m_u.reset();
    }

    void verlaufBehaeltZeilen()
    {
        // A live row that arrived during the history request is the history's row 5, with its key.
        quint64 liveSchluessel = 0;
        ChatSteuerung* offen = nullptr;
        m_u->server().antworteMit("POST", verlaufPfad, [&](const TestServer::Anfrage&) {
            emit m_chat->messageStream(nachricht(5, 17));
            if (offen && !offen->rows().isEmpty())
                liveSchluessel = offen->rows().last().schluessel;
            return TestServer::Antwort::json(
                R"({"success":true,"messages":[{"id":4,"message":"Vorher"},)"
                R"({"id":5,"message":"Live 5","status":"delivered","reaction":"love"}]})");
        });
        auto s = std::make_unique<ChatSteuerung>(sitzung());
        offen = s.get();
        QSignalSpy fertig(s.get(), &ChatSteuerung::gestartet);
        s->starten();
        QVERIFY(test::bisWahr([&] { return fertig.count() > 0; }));
        QVERIFY(liveSchluessel != 0);
        QCOMPARE(s->rows().size(), 2);
        QCOMPARE(s->rows()[0].id, 4);
        QCOMPARE(s->rows()[1].id, 5);
        QCOMPARE(s->rows()[1].schluessel, liveSchluessel);
        // The history's keys count; what only the live frame knew stays.
        QCOMPARE(s->rows()[1].status, QStringLiteral("delivered"));
        QCOMPARE(s->rows()[1].reaction, QStringLiteral("love"));
        QCOMPARE(s->rows()[1].senderName, QStringLiteral("Eva"));
        QVERIFY(s->rows()[0].schluessel != liveSchluessel);
    }

    void ereignisAendertNurSeineZeile_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("zeile");
        QTest::newRow("receipt") << "receipt" << 2;
        QTest::newRow("expiry") << "expiry" << 1;
        QTest::newRow("reaction") << "reaction" << 0;
        QTest::newRow("live message") << "live" << 3;
    }

    void ereignisAendertNurSeineZeile()
    {
        QFETCH(QString, art);
        QFETCH(int, zeile);
        auto s = oeffnen();
        QCOMPARE(s->rows().size(), 3);
        const QList<QByteArray> vorher = abbild(*s);
        QSignalSpy geaendert(s.get(), &ChatSteuerung::zeileGeaendert);
        QSignalSpy angehaengt(s.get(), &ChatSteuerung::zeileAngehaengt);
        QSignalSpy neu(s.get(), &ChatSteuerung::zeilenNeu);
        // Events of another conversation change nothing.
        ReactionUpdateEvent fremd;
        fremd.conversationId = 99;
        fremd.messageId = 1;
        fremd.reaction = QStringLiteral("love");
        emit m_chat->reactionUpdateStream(fremd);
        QCOMPARE(abbild(*s), vorher);
        if (art == u"receipt") {
            ReadReceiptEvent e;
            e.conversationId = 17;
            e.messageIds = {3};
            e.status = QStringLiteral("read");
            e.expires.insert(QStringLiteral("3"), QStringLiteral("2026-03-02T09:07:00"));
            emit m_chat->readReceiptStream(e);
            QCOMPARE(s->rows()[zeile].status, QStringLiteral("read"));
            QVERIFY(s->rows()[zeile].isRead);
            QCOMPARE(s->rows()[zeile].expiresAt, QStringLiteral("2026-03-02T09:07:00"));
        } else if (art == u"expiry") {
            MessageExpiredEvent e;
            e.conversationId = 17;
            e.messageIds = {2};
            emit m_chat->messageExpiredStream(e);
            QVERIFY(s->rows()[zeile].geloescht());
            QVERIFY(!s->rows()[zeile].message);
        } else if (art == u"reaction") {
            ReactionUpdateEvent e;
            e.conversationId = 17;
            e.messageId = 1;
            e.reaction = QStringLiteral("thanks");
            emit m_chat->reactionUpdateStream(e);
            QCOMPARE(s->rows()[zeile].reaction, QStringLiteral("thanks"));
        } else {
            emit m_chat->messageStream(nachricht(9, 17));
            QCOMPARE(s->rows().size(), 4);
            QCOMPARE(s->rows()[zeile].message, QStringLiteral("Live 9"));
        }
        const QList<QByteArray> nachher = abbild(*s);
        for (int i = 0; i < vorher.size(); ++i) {
            if (i == zeile)
                QVERIFY(nachher[i] != vorher[i]);
            else
                QCOMPARE(nachher[i], vorher[i]);
        }
        QCOMPARE(neu.count(), 0);
        if (art == u"live") {
            QCOMPARE(geaendert.count(), 0);
            QCOMPARE(angehaengt.count(), 1);
            QCOMPARE(angehaengt[0][0].toInt(), zeile);
        } else {
            QCOMPARE(angehaengt.count(), 0);
            QCOMPARE(geaendert.count(), 1);
            QCOMPARE(geaendert[0][0].toInt(), zeile);
        }
    }

    void gespraechBeiDerSitzung()
    {
        auto* sitzung = new MitgliedSitzung(AnmeldeMitglied{QStringLiteral("Berta Kurz"), QStringLiteral("M20002")});
        m_sitzungen.emplace_back(sitzung);
        auto s = std::make_unique<ChatSteuerung>(sitzung);
        QCOMPARE(s->mitgliedernummer(), QStringLiteral("M20002"));
        QCOMPARE(s->mitgliedName(), QStringLiteral("Berta Kurz"));
        QSignalSpy fertig(s.get(), &ChatSteuerung::gestartet);
        s->starten();
        QVERIFY(test::bisWahr([&] { return fertig.count() > 0; }));
        // The chat start's conversation is kept by the session; the background one is another field.
        QCOMPARE(sitzung->chatGespraech(), std::optional<qint64>(17));
        QCOMPARE(s->conversationId(), std::optional<qint64>(17));
        QCOMPARE(sitzung->conversationId(), std::nullopt);
        QCOMPARE(test::jsonText(*json::parsen(m_u->server().anfragenAn(verlaufPfad).value(0).body)),
                 QByteArray(R"({"conversation_id":17,"mitgliedernummer":"M20002"})"));
        s.reset();
        QCOMPARE(sitzung->chatGespraech(), std::nullopt);
    }

    void nachAbmeldungNichtGesendet()
    {
        auto* sitzung = new MitgliedSitzung(AnmeldeMitglied{QStringLiteral("Anna Weber"), QStringLiteral("M10001")});
        auto s = std::make_unique<ChatSteuerung>(sitzung);
        QSignalSpy fertig(s.get(), &ChatSteuerung::gestartet);
        s->starten();
        QVERIFY(test::bisWahr([&] { return fertig.count() > 0; }));
        s->setzeEingabe(QStringLiteral("später"));
        test::abwarten(s->sendMessage());
        QCOMPARE(s->wartende().size(), 1);
        // The member signs out while the message waits; the window goes after the session.
        test::LogMitschrift log;
        delete sitzung;
        s.reset();
        QVERIFY(test::bisWahr(
            [&] { return !log.zeilen().filter(QStringLiteral("the member is signed out")).isEmpty(); }));
        const QString eintrag = QStringLiteral("chat_wartende_texte");
        QVERIFY(test::bisWahr([&] { return m_u->basis().einstellungen().enthaelt(eintrag); }));
        QCOMPARE(m_u->basis().einstellungen().text(eintrag), std::optional<QString>(R"({"17":["später"]})"));
        QVERIFY(m_u->server().anfragenAn(QStringLiteral("/api/chat/send.php")).isEmpty());
    }

    void strengeZeilen_data()
    {
        QTest::addColumn<QByteArray>("eintrag");
        QTest::addColumn<bool>("gelesen");
        QTest::newRow("plain") << QByteArray(R"({"id":1,"message":"a"})") << true;
        QTest::newRow("id as text") << QByteArray(R"({"id":"7","message":"a"})") << true;
        QTest::newRow("message as object") << QByteArray(R"({"id":1,"message":{"x":1}})") << false;
        QTest::newRow("is_own as text counts as false") << QByteArray(R"({"id":1,"is_own":"yes"})") << true;
        QTest::newRow("attachments not a list") << QByteArray(R"({"id":1,"attachments":"a.pdf"})") << false;
        QTest::newRow("attachment not an object") << QByteArray(R"({"id":1,"attachments":[5]})") << false;
        QTest::newRow("no object") << QByteArray(R"([1])") << false;
    }

    void strengeZeilen()
    {
        QFETCH(QByteArray, eintrag);
        QFETCH(bool, gelesen);
        const std::optional<Json> j = json::parsen(eintrag);
        QVERIFY(j);
        const std::optional<ChatZeile> z = ChatZeile::ausJson(*j);
        QCOMPARE(z.has_value(), gelesen);
        if (z && eintrag.contains("is_own"))
            QVERIFY(!z->isOwn);
        if (z) {
            // Round trip: the record written and read again is the same record.
            const std::optional<ChatZeile> wieder = ChatZeile::ausJson(z->toJson());
            QVERIFY(wieder);
            QCOMPARE(json::schreiben(wieder->toJson()), json::schreiben(z->toJson()));
        }
    }
};

QTEST_GUILESS_MAIN(TestChatSteuerung)
#include "test_chatsteuerung.moc"
