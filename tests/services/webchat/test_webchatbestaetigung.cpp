#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "TestVertrauen.h"
#include "services/Dienste.h"
#include "services/api/ApiChat.h"
#include "services/webchat/WebChatBestaetigung.h"
#include "utils/Zeitgeber.h"

#include <QTest>

using namespace norvana;
using namespace norvana::test;

namespace {

const QString kPfadWebchatbestaetigung = QStringLiteral("/api/member/web_chat_bestaetigen.php");

// Fetches that count and, when they take time, run on the test clock.
struct Abrufe
{
    int anzahl = 0;
    qint64 dauerMs = 0;
    QByteArray body = "{}";
};

QCoro::Task<HttpAntwort> abrufen(std::shared_ptr<Abrufe> a)
{
    ++a->anzahl;
    if (a->dauerMs > 0) {
        auto warten = Zeitgeber::warten(a->dauerMs);
        co_await warten;
    }
    co_return HttpAntwort{200, {}, a->body};
}

QCoro::Task<> nichtsZeigen(WebChatAnfrage)
{
    co_return;
}

} // namespace

namespace norvana {
char* toString(WebChatErgebnis e)
{
    return qstrdup(qPrintable(webChatErgebnisText(e)));
}
char* toString(const std::optional<WebChatAnfrage>& a)
{
    if (!a)
        return qstrdup("none");
    QStringList z;
    for (int n : a->zahlen)
        z << QString::number(n);
    return qstrdup(qPrintable(QStringLiteral("%1: %2").arg(a->id).arg(z.join(','))));
}
} // namespace norvana

class TestWebChatBestaetigung : public QObject
{
    Q_OBJECT

    std::unique_ptr<ApiTestUmgebung> m_u;
    std::shared_ptr<Abrufe> m_abrufe;

    std::unique_ptr<WebChatBestaetigung> mitAbrufen()
    {
        auto a = m_abrufe;
        return std::make_unique<WebChatBestaetigung>(WebChatBestaetigung::Uhrzeit{},
                                                     [a] { return abrufen(a); });
    }
    // Over the REST client against the local server.
    std::unique_ptr<WebChatBestaetigung> ueberServer()
    {
        ApiChat* chat = &m_u->api().chat();
        return std::make_unique<WebChatBestaetigung>(
            WebChatBestaetigung::Uhrzeit{}, [chat] { return chat->webChatOffen(); },
            [chat](qint64 id, std::optional<int> zahl) { return chat->webChatAntworten(id, zahl); });
    }

private slots:
    void initTestCase() { QVERIFY(vertraueTestAutoritaet()); }
    void cleanupTestCase() { Dienste::zuruecksetzen(); }
    void init()
    {
        m_u = std::make_unique<ApiTestUmgebung>();
        QVERIFY(m_u->aufbauen());
        m_abrufe = std::make_shared<Abrufe>();
    }
    void cleanup() { m_u.reset(); }

    void anfrageLesen_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<WebChatAnfrage>>("erwartet");
        const auto gut = std::optional<WebChatAnfrage>(WebChatAnfrage{7, {12, 305, 999}});
        const auto keine = std::optional<WebChatAnfrage>();
        QTest::newRow("texts and numbers") << QByteArray(R"({"anfrage":{"id":"7","zahlen":[12," 305 ",999]}})") << gut;
        QTest::newRow("numbers") << QByteArray(R"({"anfrage":{"id":7,"zahlen":[12,305,999]}})") << gut;
        QTest::newRow("same number twice") << QByteArray(R"({"anfrage":{"id":7,"zahlen":[12,12,5]}})") << keine;
        QTest::newRow("above 999") << QByteArray(R"({"anfrage":{"id":7,"zahlen":[12,1000,5]}})") << keine;
        QTest::newRow("below 0") << QByteArray(R"({"anfrage":{"id":7,"zahlen":[12,-1,5]}})") << keine;
        QTest::newRow("two numbers") << QByteArray(R"({"anfrage":{"id":7,"zahlen":[12,5]}})") << keine;
        QTest::newRow("four numbers") << QByteArray(R"({"anfrage":{"id":7,"zahlen":[1,2,3,4]}})") << keine;
        QTest::newRow("id 0") << QByteArray(R"({"anfrage":{"id":0,"zahlen":[12,305,999]}})") << keine;
        QTest::newRow("id no number") << QByteArray(R"({"anfrage":{"id":"x7","zahlen":[12,305,999]}})") << keine;
        QTest::newRow("number no number") << QByteArray(R"({"anfrage":{"id":7,"zahlen":[12,"drei",999]}})") << keine;
        QTest::newRow("anfrage no object") << QByteArray(R"({"anfrage":[7]})") << keine;
        QTest::newRow("no anfrage") << QByteArray(R"({"success":true})") << keine;
        QTest::newRow("no map") << QByteArray(R"([1,2,3])") << keine;
    }
    void anfrageLesen()
    {
        QFETCH(QByteArray, body);
        QFETCH(std::optional<WebChatAnfrage>, erwartet);
        QCOMPARE(WebChatAnfrage::ausAntwort(*json::parsen(body)), erwartet);
    }

    void ergebnis_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<WebChatErgebnis>("erwartet");
        QTest::newRow("wrong number, 409") << 409 << QByteArray(R"({"success":false,"status":"falsch"})")
                                           << WebChatErgebnis::falsch;
        QTest::newRow("410 any body") << 410 << QByteArray(R"({"success":true,"status":"bestaetigt"})")
                                      << WebChatErgebnis::abgelaufen;
        QTest::newRow("404 no body") << 404 << QByteArray("<html>") << WebChatErgebnis::abgelaufen;
        QTest::newRow("request unknown") << 200 << QByteArray(R"({"success":false,"grund":"keine"})")
                                         << WebChatErgebnis::abgelaufen;
        QTest::newRow("confirmed") << 200 << QByteArray(R"({"success":true,"status":"bestaetigt"})")
                                   << WebChatErgebnis::bestaetigt;
        QTest::newRow("declined") << 200 << QByteArray(R"({"success":true,"status":"abgelehnt"})")
                                  << WebChatErgebnis::abgelehnt;
        QTest::newRow("success without status") << 200 << QByteArray(R"({"success":true})") << WebChatErgebnis::fehler;
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","status":"bestaetigt"})")
                                         << WebChatErgebnis::fehler;
        QTest::newRow("500 confirmed") << 500 << QByteArray(R"({"success":true,"status":"bestaetigt"})")
                                       << WebChatErgebnis::fehler;
        QTest::newRow("200 no map") << 200 << QByteArray("[]") << WebChatErgebnis::fehler;
    }
    void ergebnis()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(WebChatErgebnis, erwartet);
        QCOMPARE(WebChatBestaetigung::ergebnisAus(status, json::parsen(body)), erwartet);

        // The same reply over the wire.
        m_u->antworte(kPfadWebchatbestaetigung, TestServer::Antwort::mitTyp(status, "application/json", body));
        auto dienst = ueberServer();
        QCOMPARE(abwarten(dienst->antworten(WebChatAnfrage{7, {1, 2, 3}}, 2)), erwartet);
        QVERIFY(m_u->logZeilen().join('\n').contains(
            QStringLiteral("WebChat: Antwort %1 (HTTP %2)").arg(webChatErgebnisName(erwartet)).arg(status)));
    }

    void antwortSendet_data()
    {
        QTest::addColumn<std::optional<int>>("zahl");
        QTest::addColumn<QByteArray>("rumpf");
        QTest::newRow("number") << std::optional<int>(305) << QByteArray(R"({"aktion":"antworten","id":7,"zahl":305})");
        QTest::newRow("not me") << std::optional<int>() << QByteArray(R"({"aktion":"antworten","id":7,"antwort":"nein"})");
    }
    void antwortSendet()
    {
        QFETCH(std::optional<int>, zahl);
        QFETCH(QByteArray, rumpf);
        m_u->antworte(kPfadWebchatbestaetigung, TestServer::Antwort::json(R"({"success":true,"status":"bestaetigt"})"));
        auto dienst = ueberServer();
        QCOMPARE(abwarten(dienst->antworten(WebChatAnfrage{7, {12, 305, 999}}, zahl)), WebChatErgebnis::bestaetigt);
        QCOMPARE(m_u->einzigeAnfrage().body, rumpf);
    }

    void antwortZuSpaet()
    {
        // The server answers only after 20 s: the answer gives up at 15 s.
        m_abrufe->dauerMs = 20'000;
        auto a = m_abrufe;
        WebChatBestaetigung dienst({}, {}, [a](qint64, std::optional<int>) { return abrufen(a); });
        Laufend<WebChatErgebnis> antwort(dienst.antworten(WebChatAnfrage{7, {1, 2, 3}}, 1));
        m_u->uhr().vorspulen(14'999);
        QVERIFY(!antwort.fertig());
        m_u->uhr().vorspulen(1);
        QVERIFY(antwort.abwarten());
        QCOMPARE(antwort.wert(), WebChatErgebnis::fehler);
        QVERIFY(m_u->logZeilen().join('\n').contains(QStringLiteral("WebChat: Antwort fehlgeschlagen (ZeitUeberschreitung)")));
        m_u->uhr().vorspulen(5'000);
    }

    void abholen_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");
        QTest::addColumn<bool>("gezeigt");
        QTest::addColumn<QString>("log");
        QTest::newRow("open") << TestServer::Antwort::json(R"({"anfrage":{"id":3,"zahlen":[1,2,3]}})") << true << QString();
        QTest::newRow("none open") << TestServer::Antwort::json(R"({"success":true})") << false << QString();
        QTest::newRow("server error") << TestServer::Antwort::json(R"({"anfrage":{"id":3,"zahlen":[1,2,3]}})", 500)
                                      << false << QStringLiteral("WebChat: Abfrage HTTP 500");
        QTest::newRow("no json") << TestServer::Antwort::mitTyp(200, "text/html", "<html>geheim</html>") << false
                                 << QStringLiteral("WebChat: Abfrage fehlgeschlagen (FormatFehler)");
    }
    void abholen()
    {
        QFETCH(TestServer::Antwort, antwort);
        QFETCH(bool, gezeigt);
        QFETCH(QString, log);
        m_u->antworte(kPfadWebchatbestaetigung, antwort);
        auto dienst = ueberServer();
        QList<WebChatAnfrage> gesehen;
        abwarten(dienst->pruefen(false, [&gesehen](WebChatAnfrage a) -> QCoro::Task<> {
            gesehen << a;
            return nichtsZeigen(a);
        }));
        QCOMPARE(gesehen.size(), gezeigt ? 1 : 0);
        QCOMPARE(m_u->einzigeAnfrage().body, QByteArray(R"({"aktion":"offen"})"));
        const QString zeilen = m_u->logZeilen().join('\n');
        if (!log.isEmpty())
            QVERIFY2(zeilen.contains(log), qPrintable(zeilen));
        QVERIFY(!zeilen.contains(QStringLiteral("geheim")));
    }

    void drossel()
    {
        auto dienst = mitAbrufen();
        abwarten(dienst->pruefen(false, nichtsZeigen));
        QCOMPARE(m_abrufe->anzahl, 1);
        m_u->uhr().vorspulen(10'000);
        abwarten(dienst->pruefen(false, nichtsZeigen));
        QCOMPARE(m_abrufe->anzahl, 1);
        m_u->uhr().vorspulen(10'000);
        abwarten(dienst->pruefen(true, nichtsZeigen));
        QCOMPARE(m_abrufe->anzahl, 2);
        // The forced one counts as the last check.
        m_u->uhr().vorspulen(29'000);
        abwarten(dienst->pruefen(false, nichtsZeigen));
        QCOMPARE(m_abrufe->anzahl, 2);
        m_u->uhr().vorspulen(1'000);
        abwarten(dienst->pruefen(false, nichtsZeigen));
        QCOMPARE(m_abrufe->anzahl, 3);
    }

    void sofortWaehrendAbruf()
    {
        m_abrufe->dauerMs = 2000;
        auto dienst = mitAbrufen();
        Laufend<bool> erste([](WebChatBestaetigung& d) -> QCoro::Task<bool> {
            auto p = d.pruefen(false, nichtsZeigen);
            co_await p;
            co_return true;
        }(*dienst));
        QCOMPARE(m_abrufe->anzahl, 1);
        // Two forced checks while the fetch runs are remembered once.
        abwarten(dienst->pruefen(true, nichtsZeigen));
        abwarten(dienst->pruefen(true, nichtsZeigen));
        QCOMPARE(m_abrufe->anzahl, 1);
        m_u->uhr().vorspulen(2000);
        QCoreApplication::processEvents();
        QCOMPARE(m_abrufe->anzahl, 2);
        m_u->uhr().vorspulen(2000);
        QVERIFY(erste.abwarten());
        QCOMPARE(m_abrufe->anzahl, 2);
        QVERIFY(!dienst->laeuft());
    }

    void sofortNachDialogNicht()
    {
        m_abrufe->body = R"({"anfrage":{"id":3,"zahlen":[1,2,3]}})";
        auto dienst = mitAbrufen();
        int gezeigt = 0;
        WebChatBestaetigung* d = dienst.get();
        abwarten(dienst->pruefen(false, [&gezeigt, d](WebChatAnfrage a) -> QCoro::Task<> {
            ++gezeigt;
            // A push arrives while the dialog is open.
            auto nochmal = d->pruefen(true, nichtsZeigen);
            Q_UNUSED(nochmal)
            return nichtsZeigen(a);
        }));
        QCOMPARE(gezeigt, 1);
        QCOMPARE(m_abrufe->anzahl, 1);
    }
};

QTEST_MAIN(TestWebChatBestaetigung)
#include "test_webchatbestaetigung.moc"
