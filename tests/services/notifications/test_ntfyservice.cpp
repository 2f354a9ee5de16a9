#include "TiefeJson.h"
#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "DebugMitschrift.h"
#include "FakeToasts.h"
#include "MitgliedFest.h"
#include "MitzaehlenderClient.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/Rueckzug.h"
#include "services/notifications/NtfyService.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {
const QString kToken = QStringLiteral("/api/auth/ntfy_token.php");
const QString kStrom = QStringLiteral("/ntfy/norvana_m100/json");

TestServer::Antwort strom(const QByteArray& anfang = R"({"event":"open"})" "\n")
{
    TestServer::Antwort a = TestServer::Antwort::mitTyp(200, "application/x-ndjson", anfang);
    a.offenHalten = true;
    return a;
}

TestServer::Antwort tokenAntwort(const char* token)
{
    return TestServer::Antwort::json(QByteArray(R"({"success": true, "ntfy_token": ")") + token + "\"}");
}
} // namespace

class TestNtfyService : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_env;
    std::unique_ptr<FakeToasts> m_toasts;
    std::unique_ptr<NotificationService> m_meldungen;
    std::unique_ptr<NtfyService> m_dienst;
    // Requests and open streams of the service's own clients.
    std::shared_ptr<int> m_stromLaufend;

    TestServer& server() { return m_env->server(); }
    int stromAnfragen() { return int(server().anfragenAn(kStrom).size()); }

    // Nothing under way but `stroeme` open streams; every request the server heard answered.
    bool ruhe(int stroeme = 0)
    {
        return stillAbwarten([this, stroeme] {
            return *m_stromLaufend == stroeme && m_env->laufendeAnfragen() == 0 && server().ruhig();
        });
    }

    // The request with this number has been answered with a failure.
    bool wartetAufNeuenVersuch(int anfragen)
    {
        return bisWahr([&] { return stromAnfragen() == anfragen && m_dienst->reconnectPending(); });
    }

    // Each failed request is retried after the next of these waits (s), not earlier.
    void wartezeitenFolgen(const QList<qint64>& wartezeiten)
    {
        for (int i = 0; i < wartezeiten.size(); ++i) {
            QVERIFY2(wartetAufNeuenVersuch(i + 1), qPrintable(QString::number(i)));
            QCOMPARE(m_dienst->reconnectAttempts(), i + 1);
            m_env->uhr().vorspulen(wartezeiten[i] * 1000 - 1);
            QVERIFY(m_dienst->reconnectPending());
            m_env->uhr().vorspulen(1);
            QVERIFY(!m_dienst->reconnectPending());
        }
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        m_env = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_env->aufbauen());
        m_toasts = std::make_unique<FakeToasts>();
        m_meldungen = std::make_unique<NotificationService>(m_toasts.get());
        m_stromLaufend = std::make_shared<int>(0);
        m_dienst = std::make_unique<NtfyService>(&m_env->api(), m_meldungen.get(), nullptr, nullptr, [z = m_stromLaufend] {
            return std::make_unique<MitzaehlenderClient>(HttpClientFactory::createPinnedHttpClient(), z);
        });
        server().antworte("GET", kToken, tokenAntwort("push-1"));
    }
    void cleanup()
    {
        m_dienst.reset();
        m_meldungen.reset();
        m_toasts.reset();
        m_env.reset();
    }

    void verzoegerung_data()
    {
        QTest::addColumn<int>("versuche");
        QTest::addColumn<qint64>("ms");
        const QList<qint64> folge{5, 10, 20, 40, 80, 160, 300, 300, 300};
        for (int i = 0; i < folge.size(); ++i)
            QTest::addRow("%d", i) << i << folge[i] * 1000;
        QTest::newRow("negativ") << -3 << qint64(5000);
    }
    void verzoegerung()
    {
        QFETCH(int, versuche);
        QFETCH(qint64, ms);
        QCOMPARE(NtfyService::_reconnectDelay(versuche), ms);
    }

    void thema_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("thema");
        QTest::newRow("klein") << "m100" << "norvana_m100";
        QTest::newRow("gross") << "AB12Cd" << "norvana_ab12cd";
        QTest::newRow("ziffern") << "004711" << "norvana_004711";
    }
    void thema()
    {
        QFETCH(QString, nummer);
        QFETCH(QString, thema);
        QCOMPARE(NtfyService::topic(nummer), thema);
    }

    // Eight failures wait 5 ... 300, 300 s; a stream that stays open resets the next wait to 5 s.
    void rueckzug()
    {
        QList<TestServer::Antwort> folge(8, TestServer::Antwort::json(R"({"error":1})", 500));
        folge << strom();
        server().antworteFolge("GET", kStrom, folge);
        DebugMitschrift konsole;
        m_dienst->start(test::mitglied("M100"));

        const QList<qint64> wartezeiten{5, 10, 20, 40, 80, 160, 300, 300};
        wartezeitenFolgen(wartezeiten);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(bisWahr([&] { return server().offeneStroeme() == 1; }));
        QVERIFY(bisWahr([&] { return konsole.zeilen().contains(QStringLiteral("[NTFY] Connected to norvana_m100")); }));
        m_env->uhr().vorspulen(rueckzug::stabilNachMs);
        QVERIFY(bisWahr([&] { return m_dienst->reconnectAttempts() == 0; }));

        server().stroemeSchliessen();
        QVERIFY(wartetAufNeuenVersuch(9));
        m_env->uhr().vorspulen(4999);
        QVERIFY(m_dienst->reconnectPending());
        m_env->uhr().vorspulen(1);
        QVERIFY(!m_dienst->reconnectPending());
        // The token was held all along: no second token request.
        QCOMPARE(server().anfragenAn(kToken).size(), 1);
    }

    // A server that answers 200 and ends the stream at once (or before it
    // has stayed open a while) is retried with growing waits, not every 5 s.
    void kurzOffenKeinNeubeginn()
    {
        TestServer::Antwort kurz = TestServer::Antwort::mitTyp(200, "application/x-ndjson",
                                                               R"({"event":"open"})"
                                                               "\n");
        server().antworte("GET", kStrom, kurz);
        m_dienst->start(test::mitglied("M100"));
        const QList<qint64> wartezeiten{5, 10, 20, 40, 80};
        wartezeitenFolgen(wartezeiten);
        if (QTest::currentTestFailed())
            return;
    }

    void keinZweiterTimer()
    {
        server().antworte("GET", kStrom, TestServer::Antwort::json("{}", 502));
        m_dienst->start(test::mitglied("m100"));
        QVERIFY(wartetAufNeuenVersuch(1));
        const int timer = m_env->uhr().aktiveTimer();

        m_dienst->_scheduleReconnect();

        QCOMPARE(m_env->uhr().aktiveTimer(), timer);
        QCOMPARE(m_dienst->reconnectAttempts(), 1);
        m_env->uhr().vorspulen(5000);
        QVERIFY(wartetAufNeuenVersuch(2));
        QCOMPARE(m_dienst->reconnectAttempts(), 2);
    }

    void verbotenHoltNeuesToken()
    {
        server().antworteFolge("GET", kToken, {tokenAntwort("push-1"), tokenAntwort("push-2")});
        server().antworteFolge("GET", kStrom, {TestServer::Antwort::json("{}", 403), strom()});
        m_dienst->start(test::mitglied("m100"));
        QVERIFY(wartetAufNeuenVersuch(1));
        QVERIFY(!m_dienst->pushToken());

        m_env->uhr().vorspulen(5000);
        QVERIFY(bisWahr([&] { return server().offeneStroeme() == 1; }));

        QStringList pfade;
        QList<QByteArray> berechtigung;
        for (const auto& a : server().anfragen()) {
            pfade << a.pfad;
            berechtigung << a.header("Authorization");
        }
        QCOMPARE(pfade, QStringList({kToken, kStrom, kToken, kStrom}));
        QCOMPARE(berechtigung[0], QByteArray("Bearer zugang-1"));
        QCOMPARE(berechtigung[1], QByteArray("Bearer push-1"));
        QCOMPARE(berechtigung[3], QByteArray("Bearer push-2"));
        QCOMPARE(server().anfragen()[3].header("Accept"), QByteArray("application/x-ndjson"));
    }

    void zweiterStart_data()
    {
        QTest::addColumn<QString>("zweite");
        QTest::addColumn<int>("verbindungen");
        QTest::addColumn<QString>("letzterPfad");
        QTest::newRow("gleiche Nummer") << "M100" << 1 << kStrom;
        QTest::newRow("andere Nummer") << "M200" << 2 << "/ntfy/norvana_m200/json";
    }
    void zweiterStart()
    {
        QFETCH(QString, zweite);
        QFETCH(int, verbindungen);
        QFETCH(QString, letzterPfad);
        server().setzeStandard([](const TestServer::Anfrage&) { return strom(); });
        m_dienst->start(test::mitglied("M100"));
        QVERIFY(bisWahr([&] { return server().offeneStroeme() == 1; }));

        m_dienst->start(test::mitglied(zweite));
        if (verbindungen > 1)
            QVERIFY(bisWahr([&] { return server().anfragenAn(letzterPfad).size() == 1; }));
        // One stream open, nothing else under way.
        QVERIFY(ruhe(1));

        QCOMPARE(server().anfragenAn(kStrom).size(), 1);
        QCOMPARE(server().anfragen().last().pfad, letzterPfad);
        QVERIFY(bisWahr([&] { return server().offeneStroeme() == 1; }));
        QVERIFY(!m_dienst->reconnectPending());
    }

    // Lines arrive over the open stream; a broken one is dropped alone.
    void stromZeilen()
    {
        server().antworte("GET", kStrom, strom());
        m_dienst->start(test::mitglied("m100"));
        QVERIFY(bisWahr([&] { return server().offeneStroeme() == 1; }));

        server().stromSenden(R"({"event":"keepalive"})" "\n{kaputt\n"
                             R"({"event":"message","message":"Hallo"})" "\n\n"
                             R"({"event":"message","title":"Te)");
        server().stromSenden(R"(rmin","message":"Morgen","tags":["allein_frage"]})" "\n");
        QVERIFY(bisWahr([&] { return m_toasts->gezeigt.size() == 2; }));

        QCOMPARE(m_toasts->gezeigt[0].titel, QString("Benachrichtigung"));
        QCOMPARE(m_toasts->gezeigt[0].text, QString("Hallo"));
        QCOMPARE(m_toasts->gezeigt[1].titel, QString("Termin"));
        QCOMPARE(m_meldungen->alleinFrageSignal().wert(), 1);
        QVERIFY(!m_dienst->reconnectPending());
    }

    void nachricht_data()
    {
        QTest::addColumn<QByteArray>("zeile");
        QTest::addColumn<QStringList>("toast");   // title, body; empty: none
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("webChat");

        QTest::newRow("ohne Titel") << QByteArray(R"({"event":"message","message":"M"})")
                                    << QStringList{"Benachrichtigung", "M"} << "" << false;
        QTest::newRow("Titel null") << QByteArray(R"({"event":"message","title":null})")
                                    << QStringList{"Benachrichtigung", ""} << "" << false;
        QTest::newRow("andere Art") << QByteArray(R"({"event":"open","title":"T"})") << QStringList{} << "" << false;
        QTest::newRow("kaputt") << QByteArray(R"({"event":"message",)") << QStringList{} << "" << false;
        QTest::newRow("100,000 levels") << tief(R"({"event":"message","message":"M","tags":)", "}")
                                        << QStringList{} << "" << false;
        QTest::newRow("Titel Zahl") << QByteArray(R"({"event":"message","title":5})") << QStringList{} << "" << false;
        QTest::newRow("allein und web_chat")
            << QByteArray(R"({"event":"message","title":"T","message":"M","tags":["web_chat","allein_frage"]})")
            << QStringList{"T", "M"} << "alleinFrage" << true;
        QTest::newRow("anreise_frage") << QByteArray(R"({"event":"message","title":"T","tags":["anreise_frage"]})")
                                       << QStringList{"T", ""} << "anreise" << false;
        QTest::newRow("daten_pruefung") << QByteArray(R"({"event":"message","title":"T","tags":["daten_pruefung"]})")
                                        << QStringList{"T", ""} << "datenPruefung" << false;
        QTest::newRow("ergo_anfrage") << QByteArray(R"({"event":"message","title":"T","tags":["ergo_anfrage"]})")
                                      << QStringList{"T", ""} << "ergoAnfrage" << false;
        QTest::newRow("rad_anfrage") << QByteArray(R"({"event":"message","title":"T","tags":["rad_anfrage"]})")
                                     << QStringList{"T", ""} << "radAnfrage" << false;
        QTest::newRow("hm_folge") << QByteArray(R"({"event":"message","title":"T","tags":["hm_folge"]})")
                                  << QStringList{"T", ""} << "hmFolge" << false;
        QTest::newRow("tags kein Array") << QByteArray(R"({"event":"message","title":"T","tags":"hm_folge"})")
                                         << QStringList{"T", ""} << "" << false;
    }
    void nachricht()
    {
        QFETCH(QByteArray, zeile);
        QFETCH(QStringList, toast);
        QFETCH(QString, signal);
        QFETCH(bool, webChat);

        m_dienst->_handleMessage(QString::fromUtf8(zeile));
        QCoreApplication::processEvents();

        if (toast.isEmpty()) {
            QVERIFY(m_toasts->gezeigt.isEmpty());
        } else {
            QCOMPARE(m_toasts->gezeigt.size(), 1);
            QCOMPARE(m_toasts->gezeigt[0].titel, toast[0]);
            QCOMPARE(m_toasts->gezeigt[0].text, toast[1]);
        }
        NotificationService& n = *m_meldungen;
        const QList<QPair<QString, int>> werte{
            {"alleinFrage", n.alleinFrageSignal().wert()}, {"anreise", n.anreiseSignal().wert()},
            {"datenPruefung", n.datenPruefungSignal().wert()}, {"ergoAnfrage", n.ergoAnfrageSignal().wert()},
            {"radAnfrage", n.radAnfrageSignal().wert()}, {"hmFolge", n.hmFolgeSignal().wert()}};
        for (const auto& [name, wert] : werte)
            QCOMPARE(wert, name == signal ? 1 : 0);
        QCOMPARE(m_dienst->webChatSignal.wert(), webChat ? 1 : 0);
    }

    void anreiseFlagge_data()
    {
        QTest::addColumn<QByteArray>("ereignis");
        QTest::addColumn<int>("erwartet"); // -1: none
        QTest::newRow("weg") << QByteArray(R"({"tags":["anreise_frage","anreise_weg"]})") << 1;
        QTest::newRow("frage") << QByteArray(R"({"tags":["anreise_frage"]})") << 0;
        QTest::newRow("keine") << QByteArray(R"({"tags":["x"]})") << -1;
        QTest::newRow("keine Liste") << QByteArray(R"({"tags":{"anreise_weg":1}})") << -1;
        QTest::newRow("keine Map") << QByteArray(R"(["anreise_weg"])") << -1;
    }
    void anreiseFlagge()
    {
        QFETCH(QByteArray, ereignis);
        QFETCH(int, erwartet);
        const std::optional<bool> flagge = NtfyService::anreiseTag(Json::parse(ereignis.toStdString()));
        QCOMPARE(flagge ? int(*flagge) : -1, erwartet);
    }

    // Both requests carry a token: an authority the system trusts but the
    // pins do not (a company proxy) gets neither.
    void fremdeAutoritaet_data()
    {
        QTest::addColumn<bool>("strom");
        QTest::newRow("push token request") << false;
        QTest::newRow("push stream") << true;
    }
    void fremdeAutoritaet()
    {
        QFETCH(bool, strom);
        TestServer abfaenger;
        abfaenger.setzeKette(TestZertifikate::abfaenger());
        QVERIFY(abfaenger.starten());
        abfaenger.setzeStandard([](const TestServer::Anfrage&) { return tokenAntwort("push-9"); });
        HttpClientFactory::setzeSystemZusatz(TestZertifikate::abfaenger().ca);
        struct Zurueck {
            ~Zurueck() { HttpClientFactory::setzeSystemZusatz(QSslCertificate()); }
        } zurueck;
        // The system store does hold that authority.
        auto system = HttpClientFactory::createDefaultHttpClient();
        QCOMPARE(abwarten(system->get(abfaenger.basis().resolved(QUrl(kToken)), {})).status, 200);
        QCOMPARE(abfaenger.anfragen().size(), 1);
        abfaenger.leeren();

        if (strom) {
            // Token and stream from our server; the reconnect meets the proxy.
            server().antworte("GET", kStrom, ::strom());
            m_dienst->start(test::mitglied("m100"));
            QVERIFY(bisWahr([&] { return server().offeneStroeme() == 1; }));
            serverAuf(abfaenger.basis());
            server().stroemeSchliessen();
            QVERIFY(bisWahr([&] { return m_dienst->reconnectPending(); }));
            QVERIFY(m_dienst->pushToken());
            m_env->uhr().vorspulen(5000);
        } else {
            serverAuf(abfaenger.basis());
            m_dienst->start(test::mitglied("m100"));
        }
        QVERIFY(bisWahr([&] { return m_dienst->reconnectPending(); }));
        QVERIFY(ruhe() && abfaenger.ruheAbwarten());
        QVERIFY(abfaenger.anfragen().isEmpty());
        QCOMPARE(m_dienst->pushToken().has_value(), strom);
        serverAuf(server().basis());
    }

    // No access token: no token request, and the stream opens all the same,
    // without a push token's header; a push token refused (500) also leaves
    // the stream to open without one. A refusal of the stream (401) makes the
    // next attempt ask for a token first.
    void ohneTokenStromTrotzdem()
    {
        DebugMitschrift konsole;
        abwarten(m_env->api().clearTokens());
        server().antworteFolge("GET", kToken, {TestServer::Antwort::json("{}", 500), tokenAntwort("push-1")});
        server().antworteFolge("GET", kStrom,
                               {TestServer::Antwort::json("{}", 500), TestServer::Antwort::json("{}", 401), strom()});
        m_dienst->start(test::mitglied("m100"));
        QVERIFY(bisWahr([&] { return stromAnfragen() == 1 && m_dienst->reconnectPending(); }));
        QVERIFY(server().anfragenAn(kToken).isEmpty());
        QVERIFY(konsole.zeilen().contains(QStringLiteral("[NTFY] No access token, push token not requested")));
        QVERIFY(server().anfragenAn(kStrom).value(0).header("Authorization").isEmpty());

        abwarten(m_env->api().saveTokens(QStringLiteral("zugang-1"), QStringLiteral("erneuerung-1"), QStringLiteral("m100")));
        m_env->uhr().vorspulen(5000);
        QVERIFY(bisWahr([&] { return stromAnfragen() == 2 && m_dienst->reconnectPending(); }));
        QCOMPARE(server().anfragenAn(kToken).size(), 1);
        QVERIFY(!m_dienst->pushToken());
        QVERIFY(server().anfragenAn(kStrom).value(1).header("Authorization").isEmpty());

        m_env->uhr().vorspulen(10000);
        QVERIFY(bisWahr([&] { return server().offeneStroeme() == 1; }));
        QStringList pfade;
        for (const auto& a : server().anfragen())
            if (a.pfad == kToken || a.pfad == kStrom)
                pfade << a.pfad;
        QCOMPARE(pfade, QStringList({kStrom, kToken, kStrom, kToken, kStrom}));
        QCOMPARE(server().anfragen().last().header("Authorization"), QByteArray("Bearer push-1"));
    }

    // A token reply nested too deep is unreadable: no token, and the stream
    // opens without one.
    void tiefesToken()
    {
        DebugMitschrift konsole;
        server().antworte("GET", kToken, TestServer::Antwort::json(tief(R"({"success":true,"ntfy_token":"p","x":)", "}")));
        server().antworte("GET", kStrom, strom());
        m_dienst->start(test::mitglied("m100"));
        QVERIFY(bisWahr([&] { return server().offeneStroeme() == 1; }));
        QVERIFY(!m_dienst->pushToken());
        QCOMPARE(stromAnfragen(), 1);
        QVERIFY(server().anfragenAn(kStrom).value(0).header("Authorization").isEmpty());
        QCOMPARE(konsole.mit(QStringLiteral("[NTFY] Token fetch error: ")).size(), 1);
    }

    // A line without end is cut off at 64 KiB: the stream counts as broken,
    // nothing more of it is kept, and the back-off opens a new one.
    void ueberlangeZeile()
    {
        DebugMitschrift konsole;
        server().antworte("GET", kStrom, strom());
        m_dienst->start(test::mitglied("m100"));
        QVERIFY(bisWahr([&] { return server().offeneStroeme() == 1; }));
        const QByteArray stueck(16 * 1024, 'a');
        for (int i = 0; i < 64 && server().offeneStroeme() == 1; ++i) {
            server().stromSenden(stueck);
            QCoreApplication::processEvents();
        }
        QVERIFY(bisWahr([&] { return m_dienst->reconnectPending(); }));
        QVERIFY(bisWahr([&] { return server().offeneStroeme() == 0; }));
        QVERIFY(konsole.zeilen().contains(QStringLiteral("[NTFY] Stream error: a line longer than 64 KiB")));
        QVERIFY(m_toasts->gezeigt.isEmpty());

        m_env->uhr().vorspulen(5000);
        QVERIFY(bisWahr([&] { return server().offeneStroeme() == 1; }));
        server().stromSenden(R"({"event":"message","message":"Wieder da"})" "\n");
        QVERIFY(bisWahr([&] { return m_toasts->gezeigt.size() == 1; }));
        QCOMPARE(stromAnfragen(), 2);
    }

    // The server sends a keep-alive event every period; twice as long
    // without a byte is a dead stream.
    void stilleStrom()
    {
        DebugMitschrift konsole;
        server().antworte("GET", kStrom, strom());
        m_dienst->start(test::mitglied("m100"));
        QVERIFY(bisWahr([&] { return konsole.zeilen().contains(QStringLiteral("[NTFY] Connected to norvana_m100")); }));
        QTest::qWait(20);
        m_env->uhr().vorspulen(NtfyService::stilleGrenzeMs - 1);
        QTest::qWait(20);
        QVERIFY(!m_dienst->reconnectPending());
        server().stromSenden(R"({"event":"keepalive"})" "\n");
        QTest::qWait(20);
        m_env->uhr().vorspulen(NtfyService::stilleGrenzeMs - 1);
        QTest::qWait(20);
        QVERIFY(!m_dienst->reconnectPending());
        m_env->uhr().vorspulen(1);
        QVERIFY(bisWahr([&] { return m_dienst->reconnectPending(); }));
        QCOMPARE(m_dienst->reconnectAttempts(), 1);
        m_env->uhr().vorspulen(5000);
        QVERIFY(bisWahr([&] { return stromAnfragen() == 2 && server().offeneStroeme() >= 1; }));
    }

    void stopBeendetAlles()
    {
        server().antworte("GET", kStrom, TestServer::Antwort::json("{}", 500));
        m_dienst->start(test::mitglied("m100"));
        QVERIFY(wartetAufNeuenVersuch(1));
        m_dienst->stop();
        QVERIFY(!m_dienst->reconnectPending());
        QCOMPARE(m_dienst->reconnectAttempts(), 0);
        m_env->uhr().vorspulen(600000);
        QVERIFY(ruhe());
        QCOMPARE(stromAnfragen(), 1);
        QCOMPARE(m_dienst->pushToken(), std::optional<QString>("push-1"));
    }
};

QTEST_GUILESS_MAIN(TestNtfyService)
#include "test_ntfyservice.moc"
