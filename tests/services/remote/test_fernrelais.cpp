#include "TiefeJson.h"
#include "ApiTestFall.h"
#include "ApiTestUmgebung.h"
#include "services/remote/Fernrelais.h"

#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

const QString pfad = QStringLiteral("/api/auth/turn_credentials.php");

QByteArray antwortMitTtl(const QByteArray& ttl)
{
    return R"({"uris":["turn:relay.example:3478?transport=udp","stun:relay.example:3478"],)"
           R"("username":"1767300000:M-1","password":"geheim")" +
           (ttl.isEmpty() ? QByteArray() : ",\"ttl\":" + ttl) + "}";
}

QStringList urls(const QVariantMap& konfiguration)
{
    QStringList l;
    for (const auto& e : konfiguration.value(QStringLiteral("iceServers")).toList())
        l << e.toMap().value(QStringLiteral("urls")).toString();
    return l;
}

} // namespace

class TestFernrelais : public test::ApiTestFall
{
    Q_OBJECT

    QVariantMap holen(Fernrelais& r) { return test::abwarten(r._getIceServers()); }

private slots:
    void anfrageUndReihenfolge()
    {
        m_u->server().antworte(QStringLiteral("GET"), pfad, TestServer::Antwort::json(antwortMitTtl("100")));
        Fernrelais r(&m_u->api());
        const QVariantMap k = holen(r);
        // The server's order stays.
        QCOMPARE(urls(k), (QStringList{"turn:relay.example:3478?transport=udp", "stun:relay.example:3478"}));
        QCOMPARE(k.value(QStringLiteral("iceServers")).toList().at(0).toMap().value(QStringLiteral("credential")),
                 QVariant(QStringLiteral("geheim")));
        const auto anfrage = m_u->einzigeAnfrage();
        QCOMPARE(anfrage.methode, QStringLiteral("GET"));
        QCOMPARE(anfrage.header("Authorization"), QByteArray("Bearer zugang-1"));
    }

    void zwischenspeicher_data()
    {
        QTest::addColumn<QByteArray>("ttl");
        QTest::addColumn<qint64>("sekunden");

        QTest::newRow("61") << QByteArray("61") << qint64(54);
        QTest::newRow("60") << QByteArray("60") << qint64(60);
        QTest::newRow("61.9") << QByteArray("61.9") << qint64(54);
        QTest::newRow("missing") << QByteArray() << qint64(77760);
    }

    void zwischenspeicher()
    {
        QFETCH(QByteArray, ttl);
        QFETCH(qint64, sekunden);
        m_u->server().antworte(QStringLiteral("GET"), pfad, TestServer::Antwort::json(antwortMitTtl(ttl)));
        Fernrelais r(&m_u->api());
        const QDateTime beginn = m_u->uhr().jetztZeit();
        QCOMPARE(urls(holen(r)).size(), 2);
        QCOMPARE(r.iceCacheBis(), beginn.addSecs(sekunden));

        // Within its time no request, and no token is needed.
        test::abwarten(m_u->api().clearTokens());
        m_u->uhr().setzeZeit(beginn.addSecs(sekunden).addMSecs(-1));
        QCOMPARE(urls(holen(r)).size(), 2);
        QCOMPARE(m_u->server().anfragenAn(pfad).size(), 1);

        // At its end it is not used any more, and nothing is refreshed.
        m_u->uhr().setzeZeit(beginn.addSecs(sekunden));
        QVERIFY(urls(holen(r)).isEmpty());
        QCOMPARE(m_u->server().anfragen().size(), 1);
    }

    void leer_data()
    {
        QTest::addColumn<TestServer::Antwort>("antwort");

        QTest::newRow("401") << TestServer::Antwort::json(R"({"error":"token"})", 401);
        QTest::newRow("500") << TestServer::Antwort::json("{}", 500);
        QTest::newRow("unknown schemes")
            << TestServer::Antwort::json(R"({"uris":["http:relay.example"],"username":"u","password":"p"})");
        QTest::newRow("no password") << TestServer::Antwort::json(R"({"uris":["turn:a"],"username":"u"})");
        QTest::newRow("no uris") << TestServer::Antwort::json(R"({"username":"u","password":"p"})");
        QTest::newRow("html") << TestServer::Antwort::mitTyp(200, "text/html", "<html></html>");
        QTest::newRow("ttl text")
            << TestServer::Antwort::json(R"({"uris":["turn:a"],"username":"u","password":"p","ttl":"9"})");
        QTest::newRow("100,000 levels") << TestServer::Antwort::json(
            test::tief(R"({"uris":)", R"(,"username":"u","password":"p"})"));
    }

    void leer()
    {
        QFETCH(TestServer::Antwort, antwort);
        m_u->server().antworte(QStringLiteral("GET"), pfad, antwort);
        Fernrelais r(&m_u->api());
        const QVariantMap k = holen(r);
        QVERIFY(k.contains(QStringLiteral("iceServers")));
        QVERIFY(urls(k).isEmpty());
        QVERIFY(!r.iceCache());
        // Neither repeated nor refreshed; a refusal is not logged.
        QCOMPARE(m_u->server().anfragen().size(), 1);
        QCOMPARE(m_u->api().token(), std::optional<QString>(QStringLiteral("zugang-1")));
        m_u->logPruefen(QString());
    }

    void abgelaufenBleibtStehen()
    {
        m_u->server().antworteFolge(QStringLiteral("GET"), pfad,
                                    {TestServer::Antwort::json(antwortMitTtl("100")),
                                     TestServer::Antwort::json("{}", 503)});
        Fernrelais r(&m_u->api());
        QCOMPARE(urls(holen(r)).size(), 2);
        m_u->uhr().setzeZeit(m_u->uhr().jetztZeit().addSecs(90));
        QVERIFY(urls(holen(r)).isEmpty());
        QVERIFY(r.iceCache().has_value());
        QVERIFY(urls(holen(r)).isEmpty());
        QCOMPARE(m_u->server().anfragenAn(pfad).size(), 3);
    }

    void ohneTokenKeineAnfrage()
    {
        test::abwarten(m_u->api().clearTokens());
        m_u->server().leeren();
        Fernrelais r(&m_u->api());
        QVERIFY(urls(holen(r)).isEmpty());
        QVERIFY(m_u->server().anfragen().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFernrelais)
#include "test_fernrelais.moc"
