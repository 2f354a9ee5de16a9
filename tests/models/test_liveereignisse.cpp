#include "FakeUhr.h"
#include "models/chat/LiveEreignisse.h"
#include "utils/Fehler.h"

#include <QTest>

using namespace norvana;

namespace {

Json j(const char* text)
{
    return Json::parse(text);
}

} // namespace

class TestLiveEreignisse : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;

private slots:
    void init() { m_uhr = std::make_unique<test::FakeUhr>(); }
    void cleanup() { m_uhr.reset(); }

    void leereNachricht()
    {
        const ChatMessage m = ChatMessage::ausJson(j(R"({"type":"new_message"})"));
        QCOMPARE(m.id, 0);
        QCOMPARE(m.conversationId, 0);
        QCOMPARE(m.senderId, 0);
        QVERIFY(m.senderName.isEmpty() && m.senderRole.isEmpty() && m.message.isEmpty());
        QVERIFY(m.senderMitgliedernummer.isEmpty());
        QVERIFY(!m.isAdmin);
        QVERIFY(!m.automatischeAntwort);
        QCOMPARE(m.createdAt, m_uhr->jetztZeit());
    }

    void nachricht_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("zeit"); // invalid: the time of reading
        QTest::addColumn<bool>("automatisch");
        const QDateTime lokal(QDate(2026, 3, 1), QTime(9, 30));
        QTest::newRow("Leerzeichen statt T") << QByteArray(R"({"message":"a","created_at":"2026-03-01 09:30:00"})")
                                             << "a" << lokal << false;
        QTest::newRow("mit Zone") << QByteArray(R"({"message":"a","created_at":"2026-03-01T09:30:00Z"})") << "a"
                                  << QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC) << false;
        QTest::newRow("unlesbar") << QByteArray(R"({"message":"a","created_at":"gestern"})") << "a" << QDateTime()
                                  << false;
        QTest::newRow("Übersetzung") << QByteArray(R"({"message":"Hallo","translated_message":"Hello"})") << "Hello"
                                     << QDateTime() << false;
        QTest::newRow("leere Übersetzung") << QByteArray(R"({"message":"Hallo","translated_message":""})") << "Hallo"
                                           << QDateTime() << false;
        QTest::newRow("automatisch") << QByteArray(R"({"automatische_antwort":true})") << "" << QDateTime() << true;
        QTest::newRow("automatisch als Text") << QByteArray(R"({"automatische_antwort":"true"})") << "" << QDateTime()
                                              << false;
    }
    void nachricht()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, text);
        QFETCH(QDateTime, zeit);
        QFETCH(bool, automatisch);
        const ChatMessage m = ChatMessage::ausJson(Json::parse(frame.toStdString()));
        QCOMPARE(m.message, text);
        QCOMPARE(m.createdAt, zeit.isValid() ? zeit : m_uhr->jetztZeit());
        QCOMPARE(m.automatischeAntwort, automatisch);
    }

    // The chat window tells the member's own echo by this number, so a number
    // sent as JSON number or text must give the same text form.
    void absenderNummer_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("nummer");
        QTest::newRow("Text") << QByteArray(R"({"sender_mitgliedernummer":"10042"})") << "10042";
        QTest::newRow("Zahl") << QByteArray(R"({"sender_mitgliedernummer":10042})") << "10042";
        QTest::newRow("fehlt") << QByteArray(R"({"sender_id":7})") << "";
    }
    void absenderNummer()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, nummer);
        QCOMPARE(ChatMessage::ausJson(Json::parse(frame.toStdString())).senderMitgliedernummer, nummer);
    }

    void reaktion_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("reaktion"); // "-": none
        QTest::newRow("leer") << QByteArray(R"({"message_id":3,"reaction":""})") << "-";
        QTest::newRow("ohne") << QByteArray(R"({"message_id":3})") << "-";
        QTest::newRow("null") << QByteArray(R"({"message_id":3,"reaction":null})") << "-";
        QTest::newRow("Name") << QByteArray(R"({"message_id":3,"reaction":"herz"})") << "herz";
        QTest::newRow("Zahl") << QByteArray(R"({"message_id":3,"reaction":5})") << "5";
    }
    void reaktion()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, reaktion);
        const ReactionUpdateEvent e = ReactionUpdateEvent::ausJson(Json::parse(frame.toStdString()));
        QCOMPARE(e.messageId, 3);
        QCOMPARE(e.reaction.value_or(QStringLiteral("-")), reaktion);
    }

    void lesebestaetigung()
    {
        const ReadReceiptEvent ohne = ReadReceiptEvent::ausJson(j(R"({"conversation_id":2,"message_ids":[4,5]})"));
        QCOMPARE(ohne.status, QStringLiteral("delivered"));
        QCOMPARE(ohne.messageIds, (QList<qint64>{4, 5}));
        QVERIFY(ohne.expires.isEmpty());

        const ReadReceiptEvent mit = ReadReceiptEvent::ausJson(
            j(R"({"status":"read","expires":{"4":"2026-03-02 11:00:00","5":null},"read_by":"Eva"})"));
        QCOMPARE(mit.status, QStringLiteral("read"));
        QCOMPARE(mit.expires.size(), 2);
        QCOMPARE(mit.expires.value(QStringLiteral("4")), std::optional<QString>(QStringLiteral("2026-03-02 11:00:00")));
        QVERIFY(mit.expires.contains(QStringLiteral("5")));
        QCOMPARE(mit.expires.value(QStringLiteral("5")), std::optional<QString>());

        QVERIFY(ReadReceiptEvent::ausJson(j(R"({"expires":[1]})")).expires.isEmpty());
    }

    void fernhilfeAngebot_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("controller") << QByteArray(R"({"controller_id":7,"caller_id":8,"controller_name":"Ben","caller_name":"X"})")
                                    << "7" << "Ben";
        QTest::newRow("caller") << QByteArray(R"({"caller_id":"a8","caller_name":"Eva"})") << "a8" << "Eva";
        QTest::newRow("keiner") << QByteArray(R"({})") << "" << "";
    }
    void fernhilfeAngebot()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, id);
        QFETCH(QString, name);
        const RemoteOfferEvent e = RemoteOfferEvent::ausJson(Json::parse(frame.toStdString()));
        QCOMPARE(e.controllerId, id);
        QCOMPARE(e.controllerName, name);
        QCOMPARE(e.sdpType, QStringLiteral("offer"));
    }

    void vorgaben()
    {
        const NewDeviceLoginEvent g = NewDeviceLoginEvent::ausJson(j(R"({"type":"new_device_login"})"));
        QCOMPARE(g.deviceName, QStringLiteral("Unbekanntes Gerät"));
        QCOMPARE(g.ipAddress, QStringLiteral("Unbekannt"));
        const TicketNotificationEvent t = TicketNotificationEvent::ausJson(j(R"({"ticket_id":null})"));
        QCOMPARE(t.ticketId, 0);
        QCOMPARE(t.title, QStringLiteral("Ticket Update"));
        QCOMPARE(CallRejectedEvent::ausJson(j("{}")).reason, QStringLiteral("rejected"));
        QCOMPARE(CallAnswerEvent::ausJson(j("{}")).sdpType, QStringLiteral("answer"));
        QCOMPARE(RemoteIceEvent::ausJson(j(R"({"sdp_mline_index":2,"candidate":"c"})")).sdpMlineIndex, 2);
    }

    // Keys that are kept nowhere are still checked for their kind.
    void strengeArten_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("art");
        QTest::newRow("ended_by als Zahl") << QByteArray(R"({"ended_by":3})") << 0;
        QTest::newRow("rejected_by als Zahl") << QByteArray(R"({"rejected_by":3})") << 1;
        QTest::newRow("Gespräch als Kommazahl") << QByteArray(R"({"conversation_id":1.5})") << 2;
        QTest::newRow("Ids kein Array") << QByteArray(R"({"message_ids":"1,2"})") << 3;
        QTest::newRow("timestamp als Zahl") << QByteArray(R"({"timestamp":1})") << 4;
    }
    void strengeArten()
    {
        QFETCH(QByteArray, frame);
        QFETCH(int, art);
        const Json f = Json::parse(frame.toStdString());
        const std::function<void()> lesen[] = {
            [&] { CallEndedEvent::ausJson(f); },
            [&] { RemoteRejectedEvent::ausJson(f); },
            [&] { IceCandidateEvent::ausJson(f); },
            [&] { MessageExpiredEvent::ausJson(f); },
            [&] { TicketNotificationEvent::ausJson(f); },
        };
        QVERIFY_THROWS_EXCEPTION(Fehler, lesen[art]());
    }
};

QTEST_GUILESS_MAIN(TestLiveEreignisse)
#include "test_liveereignisse.moc"
