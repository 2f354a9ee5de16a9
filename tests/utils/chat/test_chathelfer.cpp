#include "TestMetatypen.h"
#include "utils/chat/ChatTagestitel.h"
#include "utils/chat/ChatVorleser.h"
#include "utils/chat/MessageEmotion.h"

#include <QTest>

using namespace norvana;

class TestChatHelfer : public QObject
{
    Q_OBJECT

private slots:
    void neuerTag_data()
    {
        QTest::addColumn<QDateTime>("vorige");
        QTest::addColumn<QDateTime>("diese");
        QTest::addColumn<bool>("neu");
        const QDate tag(2026, 3, 2);
        QTest::newRow("keine vorige") << QDateTime() << QDateTime(tag, QTime(9, 0)) << true;
        QTest::newRow("23:59 then 00:01") << QDateTime(tag, QTime(23, 59)) << QDateTime(tag.addDays(1), QTime(0, 1))
                                          << true;
        QTest::newRow("00:01 then 23:59") << QDateTime(tag, QTime(0, 1)) << QDateTime(tag, QTime(23, 59)) << false;
        // Each in its own zone: 23:30 at +02:00 is still that day, though it is 21:30 UTC.
        QTest::newRow("zones not converted")
            << QDateTime(tag, QTime(23, 30), Qt::OffsetFromUTC, 7200)
            << QDateTime(tag.addDays(1), QTime(0, 30), Qt::UTC) << true;
    }

    void neuerTag()
    {
        QFETCH(QDateTime, vorige);
        QFETCH(QDateTime, diese);
        QFETCH(bool, neu);
        QCOMPARE(chatNeuerTag(vorige.isValid() ? std::optional(vorige) : std::nullopt, diese), neu);
    }

    void tagestitel_data()
    {
        QTest::addColumn<int>("tage");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("titel");
        // Now: Monday, 2 March 2026, 10:00.
        QTest::newRow("heute") << 0 << "de" << "HEUTE";
        QTest::newRow("gestern") << -1 << "de" << "GESTERN";
        QTest::newRow("vor 2 Tagen") << -2 << "de" << "Samstag";
        QTest::newRow("vor 6 Tagen") << -6 << "de" << "Dienstag";
        QTest::newRow("vor 7 Tagen") << -7 << "de" << "23. Februar 2026";
        QTest::newRow("morgen") << 1 << "de" << "3. März 2026";
        QTest::newRow("en weekday") << -3 << "en" << "Friday";
        QTest::newRow("en long date") << -30 << "en" << "January 31, 2026";
        QTest::newRow("fr capital") << -2 << "fr" << "Samedi";
    }

    void tagestitel()
    {
        QFETCH(int, tage);
        QFETCH(QString, locale);
        QFETCH(QString, titel);
        const QDateTime jetzt(QDate(2026, 3, 2), QTime(10, 0));
        const QDateTime nachricht(jetzt.date().addDays(tage), QTime(23, 50));
        QCOMPARE(chatTagestitel(nachricht, "GESTERN", "HEUTE", jetzt, locale), titel);
    }

    void vorleser_data()
    {
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<bool>("gelesen");
        QTest::addColumn<QString>("name");
        QTest::newRow("status read") << QByteArray(R"({"status":"read","sender_name":" Eva "})") << true << "Eva";
        QTest::newRow("is_read 1") << QByteArray(R"({"is_read":1})") << false << "Support";
        QTest::newRow("is_read true") << QByteArray(R"({"is_read":true,"sender_name":"   "})") << true << "Support";
        QTest::newRow("name number") << QByteArray(R"({"sender_name":42})") << false << "42";
    }

    void vorleser()
    {
        QFETCH(QByteArray, zeile);
        QFETCH(bool, gelesen);
        QFETCH(QString, name);
        const Json j = *json::parsen(zeile);
        QCOMPARE(chatVorleserGelesen(j), gelesen);
        QCOMPARE(chatVorleserName(j, "Support"), name);
    }

    void emotionen_data()
    {
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<int>("emotion"); // -1: none
        QTest::addColumn<bool>("unbekannt");
        QTest::addColumn<bool>("hat");
        QTest::newRow("exact") << QByteArray(R"("thumbsUp")") << 0 << false << true;
        QTest::newRow("lower case") << QByteArray(R"("thumbsup")") << -1 << true << true;
        QTest::newRow("blank before") << QByteArray(R"(" love")") << -1 << true << true;
        QTest::newRow("love") << QByteArray(R"("love")") << 1 << false << true;
        QTest::newRow("last") << QByteArray(R"("angry")") << 11 << false << true;
        QTest::newRow("heart") << QByteArray(R"("heart")") << -1 << true << true;
        QTest::newRow("empty") << QByteArray(R"("")") << -1 << false << false;
        QTest::newRow("null") << QByteArray("null") << -1 << false << false;
        QTest::newRow("number") << QByteArray("3") << -1 << true << true;
        QTest::newRow("enum text form") << QByteArray(R"("MessageEmotion.love")") << -1 << true << true;
    }

    void emotionen()
    {
        QFETCH(QByteArray, wert);
        QFETCH(int, emotion);
        QFETCH(bool, unbekannt);
        QFETCH(bool, hat);
        const Json j = *json::parsen(wert);
        const auto e = emotionFromKey(j);
        QCOMPARE(e ? static_cast<int>(*e) : -1, emotion);
        QCOMPARE(istUnbekannteReaktion(j), unbekannt);
        QCOMPARE(hatReaktion(j), hat);
    }

    void emotionTabelle()
    {
        QCOMPARE(alleEmotionen().size(), size_t(12));
        QCOMPARE(emotionText(MessageEmotion::thumbsDown), QStringLiteral("MessageEmotion.thumbsDown"));
        QCOMPARE(emotionDaten(MessageEmotion::love).symbol, QString::fromUtf8("\u2764\uFE0F"));
        QCOMPARE(emotionDaten(MessageEmotion::angry).farbe.rgba(), 0xFFFFE0DCu);
    }
};

QTEST_GUILESS_MAIN(TestChatHelfer)
#include "test_chathelfer.moc"
