#include "TiefeJson.h"
#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"
#include "FakeRtc.h"
#include "FakeToene.h"
#include "services/calls/Relaiszugang.h"

#include <QTest>
#include <limits>

using namespace norvana;
using test::TestServer;

namespace {

const QString pfad = QStringLiteral("/api/auth/turn_credentials.php");

QByteArray antwortMitTtl(const QByteArray& ttl)
{
    return R"({"uris":["stun:relay.example:3478","turn:relay.example:3478?transport=udp"],)"
           R"("username":"1767300000:M-1","password":"geheim")" +
           (ttl.isEmpty() ? QByteArray() : ",\"ttl\":" + ttl) + "}";
}

QStringList urls(const QVariantList& eintraege)
{
    QStringList l;
    for (const auto& e : eintraege)
        l << e.toMap().value(QStringLiteral("urls")).toString();
    return l;
}

} // namespace

class TestRelaiszugang : public test::ApiTestFall
{
    Q_OBJECT

    RelaisAuskunft holen(Relaiszugang& z) { return test::abwarten(z._getIceServers()); }

private slots:
    void eintraege_data()
    {
        QTest::addColumn<QStringList>("uris");
        QTest::addColumn<QStringList>("erwartet");

        const auto reihe = [](const char* vorsilbe, int n) {
            QStringList l;
            for (int i = 1; i <= n; ++i)
                l << QStringLiteral("%1:r%2.example:3478").arg(QLatin1String(vorsilbe)).arg(i);
            return l;
        };
        QTest::newRow("schemes") << QStringList{"stun:a", "http:b", "turns:c", "turn:d", "TURN:e"}
                                 << QStringList{"stun:a", "turns:c", "turn:d"};
        // STUN does nothing under the relay-only policy: over the cap it goes first.
        QTest::newRow("five and five") << reihe("stun", 5) + reihe("turn", 5)
                                       << reihe("stun", 3) + reihe("turn", 5);
        QTest::newRow("relay only, ten") << reihe("turn", 10) << reihe("turn", 8);
        QTest::newRow("exactly eight") << reihe("stun", 4) + reihe("turn", 4) << reihe("stun", 4) + reihe("turn", 4);
    }

    void eintraege()
    {
        QFETCH(QStringList, uris);
        QFETCH(QStringList, erwartet);
        const QVariantList e = iceServerEintraege(uris, QStringLiteral("u"), QStringLiteral("p"));
        QCOMPARE(urls(e), erwartet);
        for (const auto& eintrag : e) {
            const QVariantMap m = eintrag.toMap();
            const bool turn = !m.value(QStringLiteral("urls")).toString().startsWith(QLatin1String("stun:"));
            QCOMPARE(m.contains(QStringLiteral("username")), turn);
            if (turn)
                QCOMPARE(m.value(QStringLiteral("credential")).toString(), QStringLiteral("p"));
        }
    }

    void ordnungDerAntwort()
    {
        m_u->server().antworte(QStringLiteral("GET"), pfad, TestServer::Antwort::json(
            R"({"uris":["turn:t1","stun:s1","turns:t2","stun:s2","x:y"],"username":42,"password":"pw"})"));
        Relaiszugang z(&m_u->api());
        const RelaisAuskunft a = holen(z);
        QCOMPARE(urls(a.iceServers), (QStringList{"stun:s1", "stun:s2", "turn:t1", "turns:t2"}));
        QCOMPARE(a.iceServers.at(2).toMap().value(QStringLiteral("username")).toString(), QStringLiteral("42"));
        const auto anfrage = m_u->einzigeAnfrage();
        QCOMPARE(anfrage.methode, QStringLiteral("GET"));
        QCOMPARE(anfrage.header("Authorization"), QByteArray("Bearer zugang-1"));
        QVERIFY(anfrage.body.isEmpty());
    }

    void zwischenspeicher_data()
    {
        QTest::addColumn<QByteArray>("ttl");
        QTest::addColumn<qint64>("sekunden");

        QTest::newRow("100") << QByteArray("100") << qint64(90);
        QTest::newRow("61") << QByteArray("61") << qint64(54);
        QTest::newRow("60") << QByteArray("60") << qint64(60);
        QTest::newRow("missing") << QByteArray() << qint64(77760);
    }

    // 90 % of a long lifetime, the whole of a short one, for any lifetime a reply can name.
    void cacheSekunden_data()
    {
        QTest::addColumn<qint64>("ttl");
        QTest::addColumn<qint64>("sekunden");
        QTest::newRow("100") << qint64(100) << qint64(90);
        QTest::newRow("101") << qint64(101) << qint64(90);
        QTest::newRow("60") << qint64(60) << qint64(60);
        QTest::newRow("negative") << qint64(-5) << qint64(-5);
        QTest::newRow("the largest 64-bit number") << std::numeric_limits<qint64>::max() << qint64(8301034833169298226);
    }
    void cacheSekunden()
    {
        QFETCH(qint64, ttl);
        QFETCH(qint64, sekunden);
        QCOMPARE(Relaiszugang::cacheSekunden(ttl), sekunden);
    }

    void zwischenspeicher()
    {
        QFETCH(QByteArray, ttl);
        QFETCH(qint64, sekunden);
        m_u->server().antworte(QStringLiteral("GET"), pfad, TestServer::Antwort::json(antwortMitTtl(ttl)));
        Relaiszugang z(&m_u->api());
        const QDateTime beginn = m_u->uhr().jetztZeit();
        QCOMPARE(holen(z).iceServers.size(), 2);
        QCOMPARE(z.iceCacheBis(), beginn.addSecs(sekunden));
        QVERIFY(z.turnFehler().isEmpty());

        // Within the time no request, and no token is needed.
        test::abwarten(m_u->api().clearTokens());
        m_u->uhr().setzeZeit(beginn.addSecs(sekunden).addMSecs(-1));
        QCOMPARE(holen(z).iceServers.size(), 2);
        QCOMPARE(m_u->server().anfragenAn(pfad).size(), 1);

        // At the end it is not used any more.
        m_u->uhr().setzeZeit(beginn.addSecs(sekunden));
        const RelaisAuskunft danach = holen(z);
        QVERIFY(danach.iceServers.isEmpty());
        QCOMPARE(danach.fehler, QStringLiteral("NICHT_ANGEMELDET"));
        QCOMPARE(m_u->server().anfragenAn(pfad).size(), 1);
    }

    void abgelaufenWirdNieBenutzt()
    {
        m_u->server().antworteFolge(QStringLiteral("GET"), pfad,
                                    {TestServer::Antwort::json(antwortMitTtl("100")),
                                     TestServer::Antwort::json("{}", 503)});
        Relaiszugang z(&m_u->api());
        QCOMPARE(holen(z).iceServers.size(), 2);
        m_u->uhr().setzeZeit(m_u->uhr().jetztZeit().addSecs(91));
        const RelaisAuskunft a = holen(z);
        QVERIFY(a.iceServers.isEmpty());
        QCOMPARE(a.fehler, QStringLiteral("TURN_ABGELEHNT_503"));
        // The old entry stays, but its time is over.
        QVERIFY(z.iceCache().has_value());
        QVERIFY(holen(z).iceServers.isEmpty());
        QCOMPARE(m_u->server().anfragenAn(pfad).size(), 3);
    }

    void fehler_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<QString>("code");

        QTest::newRow("401") << TestServer::Antwort::json(R"({"error":"token"})", 401)
                             << QStringLiteral("TURN_ABGELEHNT_401");
        QTest::newRow("unknown schemes") << TestServer::Antwort::json(
            R"({"uris":["http:relay.example","sip:relay.example"],"username":"u","password":"p"})")
                                         << QStringLiteral("TURN_ANTWORT_UNBRAUCHBAR");
        QTest::newRow("no password") << TestServer::Antwort::json(R"({"uris":["turn:a"],"username":"u"})")
                                     << QStringLiteral("TURN_ANTWORT_UNBRAUCHBAR");
        QTest::newRow("no uris") << TestServer::Antwort::json(R"({"username":"u","password":"p"})")
                                 << QStringLiteral("TURN_ANTWORT_UNBRAUCHBAR");
        QTest::newRow("html") << TestServer::Antwort::mitTyp(200, "text/html", "<html></html>")
                              << QStringLiteral("TURN_NICHT_ERREICHBAR");
        QTest::newRow("uris no list") << TestServer::Antwort::json(R"({"uris":"turn:a","username":"u","password":"p"})")
                                      << QStringLiteral("TURN_NICHT_ERREICHBAR");
        QTest::newRow("ttl text") << TestServer::Antwort::json(R"({"uris":["turn:a"],"username":"u","password":"p","ttl":"9"})")
                                  << QStringLiteral("TURN_NICHT_ERREICHBAR");
        QTest::newRow("100,000 levels") << TestServer::Antwort::json(
            test::tief(R"({"uris":)", R"(,"username":"u","password":"p"})"))
                                        << QStringLiteral("TURN_NICHT_ERREICHBAR");
    }

    void fehler()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(QString, code);
        m_u->server().antworte(QStringLiteral("GET"), pfad, antwort);
        Relaiszugang z(&m_u->api());
        const RelaisAuskunft a = holen(z);
        QVERIFY(a.iceServers.isEmpty());
        QCOMPARE(a.fehler, code);
        QCOMPARE(z.turnFehler(), code);
        QVERIFY(!z.iceCache());
        // Neither repeated nor refreshed.
        QCOMPARE(m_u->server().anfragen().size(), 1);
        QCOMPARE(m_u->api().token(), std::optional<QString>(QStringLiteral("zugang-1")));
    }

    void erfolgLoeschtDenCode()
    {
        m_u->server().antworteFolge(QStringLiteral("GET"), pfad,
                                    {TestServer::Antwort::json("{}", 500), TestServer::Antwort::json(antwortMitTtl("100"))});
        Relaiszugang z(&m_u->api());
        holen(z);
        QCOMPARE(z.turnFehler(), QStringLiteral("TURN_ABGELEHNT_500"));
        QCOMPARE(holen(z).iceServers.size(), 2);
        QVERIFY(z.turnFehler().isEmpty());
    }

    void nichtAngemeldet()
    {
        test::abwarten(m_u->api().clearTokens());
        m_u->server().leeren();
        Relaiszugang z(&m_u->api());
        const RelaisAuskunft a = holen(z);
        QVERIFY(a.iceServers.isEmpty());
        QCOMPARE(a.fehler, QStringLiteral("NICHT_ANGEMELDET"));
        QVERIFY(m_u->server().anfragen().isEmpty());
        QVERIFY(m_u->logZeilen().contains(QStringLiteral(
            "[W] [CALL] VoiceCallService: kein Zugangstoken — erneuere einmal, bevor der Anruf aufgegeben wird")));
    }

    void anrufStart_data()
    {
        QTest::addColumn<bool>("angemeldet");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<CallStartFailure>("grund");

        QTest::newRow("unknown schemes") << true
                                         << QByteArray(R"({"uris":["sip:a"],"username":"u","password":"p"})")
                                         << CallStartFailure::turnUnavailable;
        QTest::newRow("not signed in") << false << QByteArray() << CallStartFailure::notSignedIn;
    }

    // The call start with the real credential fetch behind it.
    void anrufStart()
    {
        QFETCH(bool, angemeldet);
        QFETCH(QByteArray, antwort);
        QFETCH(CallStartFailure, grund);
        if (!angemeldet)
            test::abwarten(m_u->api().clearTokens());
        m_u->server().antworte(QStringLiteral("GET"), pfad, TestServer::Antwort::json(antwort));
        m_u->server().leeren();
        test::FakeRtcSchicht rtc;
        test::FakeToene toene;
        Relaiszugang z(&m_u->api());
        VoiceCallService dienst(nullptr, &rtc, &toene, [&z] { return z._getIceServers(); });
        QVERIFY(!test::abwarten(dienst.startCall(1)));
        QCOMPARE(dienst.lastStartFailure(), std::optional<CallStartFailure>(grund));
        QCOMPARE(dienst.callState(), CallState::idle);
        QVERIFY(rtc.verbindungen.isEmpty());
        QCOMPARE(m_u->server().anfragenAn(pfad).size(), angemeldet ? 1 : 0);
    }

    void zeitLimit()
    {
        TestServer::Antwort haengt;
        haengt.haengen = true;
        m_u->server().antworte(QStringLiteral("GET"), pfad, haengt);
        Relaiszugang z(&m_u->api());
        test::Laufend<RelaisAuskunft> laeuft(z._getIceServers());
        QVERIFY(QTest::qWaitFor([this] { return !m_u->server().anfragenAn(pfad).isEmpty(); }, 5000));
        m_u->uhr().vorspulen(Relaiszugang::zeitLimitMs - 1);
        QCoreApplication::processEvents();
        QVERIFY(!laeuft.fertig());
        m_u->uhr().vorspulen(1);
        QVERIFY(laeuft.abwarten());
        QCOMPARE(laeuft.wert().fehler, QStringLiteral("TURN_NICHT_ERREICHBAR"));
    }
};

QTEST_GUILESS_MAIN(TestRelaiszugang)
#include "test_relaiszugang.moc"
