#include "Abwarten.h"
#include "FakeUhr.h"
#include "LiveKanal.h"
#include "MitarbeiterKonsole.h"
#include "StandinServer.h"
#include "TestZertifikate.h"
#include "utils/Json.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>
#include <QWebSocket>

using namespace norvana;
using namespace norvana::standin;

// The stand-in's live channel as a client sees it; its demo frames run on the fake clock.
class TestLiveKanalStandin : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<QWebSocket> m_ws;
    QStringList m_frames;

    bool oeffnen(const QString& pfad = QStringLiteral("/wss/"))
    {
        m_ws = std::make_unique<QWebSocket>();
        QSslConfiguration konf = QSslConfiguration::defaultConfiguration();
        konf.setCaCertificates({test::TestZertifikate::test().ca});
        m_ws->setSslConfiguration(konf);
        connect(m_ws.get(), &QWebSocket::textMessageReceived, this, [this](const QString& t) { m_frames << t; });
        QSignalSpy offen(m_ws.get(), &QWebSocket::connected);
        m_ws->open(m_server->wsBasis().resolved(QUrl(pfad)));
        return offen.wait(test::echteGrenzeMs);
    }
    QStringList typen() const
    {
        QStringList liste;
        for (const QString& f : m_frames)
            liste << json::text(*json::parsen(f.toUtf8()), "type").value_or(QString());
        return liste;
    }
    bool kommt(qsizetype anzahl)
    {
        return test::bisWahr([this, anzahl] { return m_frames.size() >= anzahl; });
    }
    void senden(const Json& frame) { m_ws->sendTextMessage(QString::fromUtf8(json::schreiben(frame))); }
    // The channel answers in order: what it sent before its answer to a join has arrived with it.
    int nachrichtenBisAntwort()
    {
        const qsizetype antworten = m_frames.filter(QLatin1String("\"joined\"")).size();
        senden(Json{{"type", "join"}, {"conversation_id", 77}});
        if (!test::bisWahr([&] { return m_frames.filter(QLatin1String("\"joined\"")).size() > antworten; }))
            return -1;
        return int(m_frames.filter(QLatin1String("new_message")).size());
    }

private slots:
    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<StandinServer>();
        QVERIFY(m_server->starten());
        m_frames.clear();
    }
    void cleanup()
    {
        m_ws.reset();
        m_server.reset();
        m_uhr.reset();
    }

    void anmeldung_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<bool>("mitToken");
        QTest::addColumn<QString>("antwort");
        QTest::newRow("gültig") << "M10001" << true << R"({"type":"auth_success"})";
        QTest::newRow("fremde Nummer") << "M10002" << true << R"({"type":"auth_error","error":"Token ungültig"})";
        QTest::newRow("ohne Token") << "M10001" << false << R"({"type":"auth_error","error":"Token fehlt"})";
    }
    void anmeldung()
    {
        QFETCH(QString, nummer);
        QFETCH(bool, mitToken);
        QFETCH(QString, antwort);
        const QString zugang = m_server->daten().neueSitzung(QStringLiteral("M10001"), QString()).zugang;
        QVERIFY(oeffnen());
        Json auth{{"type", "auth"}, {"mitgliedernummer", json::s(nummer)}};
        if (mitToken)
            auth["token"] = json::s(zugang);
        senden(auth);
        QVERIFY(kommt(1));
        QCOMPARE(m_frames.at(0), antwort);
    }

    void demo()
    {
        const QString zugang = m_server->daten().neueSitzung(QStringLiteral("M10001"), QString()).zugang;
        QVERIFY(oeffnen());
        senden(Json{{"type", "auth"}, {"mitgliedernummer", "M10001"}, {"token", json::s(zugang)}});
        senden(Json{{"type", "join"}, {"conversation_id", 77}});
        QVERIFY(kommt(2));
        QCOMPARE(typen(), (QStringList{"auth_success", "joined"}));
        m_uhr->vorspulen(LiveKanal::kTippenNachMs);
        QVERIFY(kommt(3));
        m_uhr->vorspulen(LiveKanal::kBegruessungNachMs - LiveKanal::kTippenNachMs);
        QVERIFY(kommt(4));
        const Json gruss = *json::parsen(m_frames.at(3).toUtf8());
        QCOMPARE(json::text(gruss, "type"), QStringLiteral("new_message"));
        QCOMPARE(json::ganzzahl(gruss, "conversation_id").value_or(-1), 77);
        QVERIFY(json::text(gruss, "message")->contains(QStringLiteral("Anna")));
        m_uhr->vorspulen(LiveKanal::kTicketNachMs - LiveKanal::kBegruessungNachMs);
        QVERIFY(kommt(5));
        QCOMPARE(typen().last(), QStringLiteral("ticket_notification"));

        // A message of the member comes back as the member's own, then staff answer.
        senden(Json{{"type", "message"}, {"conversation_id", 77}, {"message", "Frage"}});
        QVERIFY(kommt(6));
        const Json eigene = *json::parsen(m_frames.at(5).toUtf8());
        QCOMPARE(json::text(eigene, "sender_mitgliedernummer"), QStringLiteral("M10001"));
        m_uhr->vorspulen(LiveKanal::kAntwortNachMs);
        QVERIFY(kommt(8));
        QCOMPARE(typen().mid(6), (QStringList{"typing", "new_message"}));
    }

    // A message sent through the chat interface gets its answer on every connection of that member only.
    void antwortAufChatNachricht()
    {
        const QString zugang = m_server->daten().neueSitzung(QStringLiteral("M10001"), QString()).zugang;
        QVERIFY(oeffnen());
        senden(Json{{"type", "auth"}, {"mitgliedernummer", "M10001"}, {"token", json::s(zugang)}});
        QVERIFY(kommt(1));
        QList<Json> abgelegt;
        m_server->live().mitarbeiterAntwortet(QStringLiteral("m10001"), 17, 2, [&](const Json& f) { abgelegt << f; });
        m_server->live().mitarbeiterAntwortet(QStringLiteral("M10002"), 18, 0, {});
        m_uhr->vorspulen(LiveKanal::kAntwortNachMs);
        QVERIFY(kommt(3));
        QCOMPARE(typen().mid(1, 2), (QStringList{"typing", "new_message"}));
        const Json antwort = *json::parsen(m_frames.at(2).toUtf8());
        QCOMPARE(json::ganzzahl(antwort, "conversation_id").value_or(-1), 17);
        QVERIFY(json::text(antwort, "message")->contains(QStringLiteral("www.")));
        QCOMPARE(abgelegt.size(), 1);
        QVERIFY(abgelegt.first() == antwort);
        QTest::qWait(50);
        // Only the demo's own frames may follow, nothing for the other member.
        for (const QString& f : m_frames)
            QVERIFY(json::ganzzahl(*json::parsen(f.toUtf8()), "conversation_id").value_or(17) != 18);
    }

    // The console's burst: the rate asked for on the program's clock, in turn over the
    // member's conversation and others, one burst at a time; a malformed one is no command.
    void flut()
    {
        MitarbeiterKonsole konsole(*m_server);
        QStringList meldungen;
        connect(m_server.get(), &StandinServer::meldung, this, [&](const QString& z) { meldungen << z; });
        QVERIFY(konsole.befehl(QStringLiteral("burst 50 1000 5")));
        QVERIFY(!m_server->live().flutLaeuft());
        QVERIFY(!meldungen.filter(QStringLiteral("No member")).isEmpty());
        for (const char* falsch : {"burst x", "burst 0", "burst 50 0", "burst 50 1000 0", "burst 50 1000 101",
                                   "burst 100001", "burst 1 2 3 4"})
            QVERIFY2(!konsole.befehl(QString::fromLatin1(falsch)), falsch);

        const QString zugang = m_server->daten().neueSitzung(QStringLiteral("M10001"), QString()).zugang;
        QVERIFY(oeffnen());
        senden(Json{{"type", "auth"}, {"mitgliedernummer", "M10001"}, {"token", json::s(zugang)}});
        senden(Json{{"type", "join"}, {"conversation_id", 77}});
        QVERIFY(kommt(2));
        m_frames.clear();
        QVERIFY(konsole.befehl(QStringLiteral("burst 50 1000 5")));
        QVERIFY(m_server->live().flutLaeuft());
        QVERIFY(konsole.befehl(QStringLiteral("burst")));
        QVERIFY(!meldungen.filter(QStringLiteral("still running")).isEmpty());
        m_uhr->vorspulen(20);
        QCOMPARE(nachrichtenBisAntwort(), 20);
        m_uhr->vorspulen(LiveKanal::kFlutSchrittMs * 3);
        QVERIFY(!m_server->live().flutLaeuft());
        m_uhr->vorspulen(LiveKanal::kFlutSchrittMs);
        QCOMPARE(nachrichtenBisAntwort(), 50);
        m_frames.removeIf([](const QString& f) { return !f.contains(QLatin1String("new_message")); });
        QVERIFY(!meldungen.filter(QStringLiteral("Burst of 50 messages sent")).isEmpty());
        QSet<qint64> ids;
        QMap<qint64, int> jeGespraech;
        for (const QString& f : std::as_const(m_frames)) {
            const Json j = *json::parsen(f.toUtf8());
            QCOMPARE(json::text(j, "type"), QStringLiteral("new_message"));
            ids.insert(json::ganzzahl(j, "message_id").value_or(0));
            ++jeGespraech[json::ganzzahl(j, "conversation_id").value_or(0)];
        }
        QCOMPARE(ids.size(), 50);
        QCOMPARE(jeGespraech.size(), 5);
        QCOMPARE(jeGespraech.value(77), 10);
        for (int n : std::as_const(jeGespraech))
            QCOMPARE(n, 10);
        // The next burst may start once this one is done.
        QVERIFY(m_server->live().flut(1, 1000, 1));
    }

    void vorDerAnmeldungNichts()
    {
        QVERIFY(oeffnen());
        senden(Json{{"type", "join"}, {"conversation_id", 77}});
        QVERIFY(kommt(1));
        QCOMPARE(m_frames.at(0), QStringLiteral(R"({"type":"error","error":"Nicht angemeldet"})"));
        m_uhr->vorspulen(LiveKanal::kTicketNachMs);
        QTest::qWait(50);
        QCOMPARE(m_frames.size(), 1);
    }

    void fremderPfad()
    {
        m_ws = std::make_unique<QWebSocket>();
        QSslConfiguration konf = QSslConfiguration::defaultConfiguration();
        konf.setCaCertificates({test::TestZertifikate::test().ca});
        m_ws->setSslConfiguration(konf);
        QSignalSpy zu(m_ws.get(), &QWebSocket::disconnected);
        m_ws->open(m_server->wsBasis().resolved(QUrl(QStringLiteral("/andere/"))));
        QVERIFY(zu.wait(test::echteGrenzeMs));
        QCOMPARE(m_ws->closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
    }
};

QTEST_GUILESS_MAIN(TestLiveKanalStandin)
#include "test_livekanal_standin.moc"
