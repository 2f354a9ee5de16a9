#include "FakeUhr.h"
#include "models/tickets/Ticket.h"
#include "models/tickets/TicketAttachment.h"
#include "models/tickets/TicketCommentsResponse.h"
#include "models/tickets/TicketListResponse.h"
#include "utils/Fehler.h"

#include <QTest>

using namespace norvana;

namespace {

Json lies(const QByteArray& text)
{
    return json::parsen(text).value_or(Json());
}

} // namespace

class TestTicket : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;

private slots:
    void init() { m_uhr = std::make_unique<test::FakeUhr>(QDateTime(QDate(2026, 3, 2), QTime(10, 0))); }
    void cleanup() { m_uhr.reset(); }

    void ticket()
    {
        const Ticket t = Ticket::ausJson(lies(
            R"({"id":1042,"mitgliedernummer":"M10001","subject":"Widerspruch","message":"Bitte helfen",)"
            R"("status":"waiting_member","priority":"high","category_id":3,"category_name":"Krankenkasse",)"
            R"("category_icon":null,"category_color":"#e53935","admin_name":"Sabine Keller",)"
            R"("created_at":"2026-02-20 08:15:00","updated_at":"2026-02-27T12:00:00Z","closed_at":null,)"
            R"("original_subject":"Objection","subject_is_translated":true})"));
        QCOMPARE(t.id, 1042);
        QCOMPARE(t.status, QString("waiting_member"));
        QCOMPARE(t.priority, QString("high"));
        QCOMPARE(t.categoryId, std::optional<qint64>(3));
        QCOMPARE(t.adminName, std::optional<QString>("Sabine Keller"));
        QCOMPARE(t.createdAt, QDateTime(QDate(2026, 2, 20), QTime(8, 15)));
        QCOMPARE(t.updatedAt->toUTC(), QDateTime(QDate(2026, 2, 27), QTime(12, 0), Qt::UTC));
        QCOMPARE(t.updatedAt->timeSpec(), Qt::LocalTime);
        QVERIFY(!t.closedAt);
        QCOMPARE(t.originalSubject, std::optional<QString>("Objection"));
        QVERIFY(t.subjectIsTranslated);
    }

    void ticketVorgaben()
    {
        const Ticket t = Ticket::ausJson(
            lies(R"({"id":7,"created_at":"kein Datum","updated_at":"gestern","subject_is_translated":1})"));
        QCOMPARE(t.status, QString("open"));
        QCOMPARE(t.priority, QString("medium"));
        QCOMPARE(t.createdAt, m_uhr->jetztZeit());
        QVERIFY(!t.updatedAt);
        QVERIFY(!t.categoryId);
        QVERIFY(!t.subjectIsTranslated);
        QCOMPARE(t.subject, QString());
    }

    // A wrong JSON type anywhere, also in keys the client does not show,
    // makes the reply unusable.
    void falscheTypen_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("id als Text") << QByteArray(R"({"tickets":[{"id":"5"}],"total":1})");
        QTest::newRow("subject als Zahl") << QByteArray(R"({"tickets":[{"id":5,"subject":5}],"total":1})");
        QTest::newRow("category_id reell") << QByteArray(R"({"tickets":[{"category_id":3.5}],"total":1})");
        QTest::newRow("Farbe als Zahl") << QByteArray(R"({"tickets":[{"category_color":3}],"total":1})");
        QTest::newRow("Mitglied als Zahl") << QByteArray(R"({"tickets":[{"mitgliedernummer":10001}],"total":1})");
        QTest::newRow("created_at als Zahl") << QByteArray(R"({"tickets":[{"created_at":1700000000}],"total":1})");
        QTest::newRow("Eintrag kein Objekt") << QByteArray(R"({"tickets":[5],"total":1})");
        QTest::newRow("ohne total") << QByteArray(R"({"tickets":[]})");
        QTest::newRow("total als Text") << QByteArray(R"({"tickets":[],"total":"0"})");
        QTest::newRow("ohne tickets") << QByteArray(R"({"total":0})");
        QTest::newRow("tickets kein Array") << QByteArray(R"({"tickets":{},"total":0})");
    }
    void falscheTypen()
    {
        QFETCH(QByteArray, antwort);
        QVERIFY_THROWS_EXCEPTION(Fehler, TicketListResponse::ausJson(lies(antwort)));
    }

    void liste()
    {
        const TicketListResponse r =
            TicketListResponse::ausJson(lies(R"({"success":true,"tickets":[{"id":1},{"id":2,"status":"done"}],"total":2})"));
        QCOMPARE(r.tickets.size(), 2);
        QCOMPARE(r.tickets[1].status, QString("done"));
    }

    void groesse_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0B";
        QTest::newRow("512") << qint64(512) << "512B";
        QTest::newRow("1023") << qint64(1023) << "1023B";
        QTest::newRow("1024") << qint64(1024) << "1.0KB";
        QTest::newRow("1536") << qint64(1536) << "1.5KB";
        QTest::newRow("1048575") << qint64(1048575) << "1024.0KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0MB";
        QTest::newRow("2 MB") << qint64(2097152) << "2.0MB";
    }
    void groesse()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        // The point stays a point whatever the locale says.
        QLocale::setDefault(QLocale(QLocale::German));
        TicketAttachment a;
        a.filesize = bytes;
        QCOMPARE(a.filesizeDisplay(), text);
        QLocale::setDefault(QLocale::c());
    }

    void kommentare_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<bool>("uebersetzung");
        const QByteArray anhang = R"("attachments":[{"id":9,"ticket_id":1,"original_filename":"a.pdf","stored_filename":"x","filesize":10}])";
        QTest::newRow("intern 1 und true fallen weg")
            << QByteArray(R"({"comments":[{"id":1,"is_internal":0},{"id":2,"is_internal":1},{"id":3,"is_internal":true},)"
                          R"({"id":4,"is_internal":false},{"id":5}],)" + anhang + R"(,"ticket_translation":null})")
            << QList<qint64>{1, 4, 5} << false;
        QTest::newRow("mit Übersetzung")
            << QByteArray(R"({"comments":[],"attachments":[],"user_language":"en",)"
                          R"("ticket_translation":{"subject":"Objection","subject_is_translated":true,"message":"Help"}})")
            << QList<qint64>{} << true;
    }
    void kommentare()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QList<qint64>, ids);
        QFETCH(bool, uebersetzung);
        const TicketCommentsResponse r = TicketCommentsResponse::ausJson(lies(antwort));
        QList<qint64> erhalten;
        for (const TicketComment& c : r.comments)
            erhalten << c.id;
        QCOMPARE(erhalten, ids);
        QCOMPARE(r.ticketTranslation.has_value(), uebersetzung);
        if (uebersetzung) {
            QCOMPARE(r.ticketTranslation->subject, QString("Objection"));
            QVERIFY(r.ticketTranslation->subjectIsTranslated);
            QVERIFY(!r.ticketTranslation->messageIsTranslated);
        }
    }

    void kommentareKaputt_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::newRow("ohne attachments") << QByteArray(R"({"comments":[]})");
        QTest::newRow("ohne comments") << QByteArray(R"({"attachments":[]})");
        QTest::newRow("Übersetzung als Text") << QByteArray(R"({"comments":[],"attachments":[],"ticket_translation":"x"})");
        QTest::newRow("Sprache als Zahl") << QByteArray(R"({"comments":[],"attachments":[],"user_language":1})");
        QTest::newRow("Größe als Text") << QByteArray(R"({"comments":[],"attachments":[{"filesize":"10"}]})");
        QTest::newRow("user_nummer als Zahl") << QByteArray(R"({"comments":[{"user_nummer":7}],"attachments":[]})");
        QTest::newRow("ticket_id als Text") << QByteArray(R"({"comments":[{"ticket_id":"7"}],"attachments":[]})");
    }
    void kommentareKaputt()
    {
        QFETCH(QByteArray, antwort);
        QVERIFY_THROWS_EXCEPTION(Fehler, TicketCommentsResponse::ausJson(lies(antwort)));
    }

    void kommentar()
    {
        const TicketComment c = TicketComment::ausJson(lies(
            R"({"id":3,"user_name":"Sabine Keller","user_role":"vorsitzer","comment":"Hallo","created_at":"2026-03-01 09:30:00",)"
            R"("original_comment":"Hello","is_translated":true})"));
        QCOMPARE(c.userRole, QString("vorsitzer"));
        QCOMPARE(c.createdAt, QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
        QCOMPARE(c.originalComment, std::optional<QString>("Hello"));
        QVERIFY(c.isTranslated);
        const TicketComment leer = TicketComment::ausJson(lies(R"({"is_translated":"true"})"));
        QVERIFY(!leer.isTranslated);
        QCOMPARE(leer.createdAt, m_uhr->jetztZeit());
    }
};

QTEST_GUILESS_MAIN(TestTicket)
#include "test_ticket.moc"
