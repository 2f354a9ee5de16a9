#include "TestServer.h"
#include "TestZertifikate.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

#include <memory>

using namespace norvana::test;

namespace {

constexpr int Warten = 10000; // ms for real local I/O, never a behaviour under test

QSslConfiguration vertraut(const QList<QSslCertificate>& cas)
{
    QSslConfiguration konf = QSslConfiguration::defaultConfiguration();
    konf.setCaCertificates(cas);
    konf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return konf;
}

// An event loop rather than qWaitFor's polling: the reply's I/O runs in another thread.
bool fertig(QNetworkReply* reply)
{
    QSignalSpy beendet(reply, &QNetworkReply::finished);
    return reply->isFinished() || beendet.wait(Warten);
}

} // namespace

class TestTestServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void zertifikate();
    void vertrauen_data();
    void vertrauen();
    void aufzeichnung_data();
    void aufzeichnung();
    void multipart();
    void antwortArten_data();
    void antwortArten();
    void folgeUndHandler();
    void haengenBisZeitueberschreitung();
    void ruheUndLeerlauf();
    void frueSchliessen_data();
    void frueSchliessen();
    void keepAlive();
    void kaputteAnfragen_data();
    void kaputteAnfragen();
    void webSocket();
    void webSocketBeimAbfaenger();
    void abbauMitOffenenVerbindungen();
    void pemDateien();

private:
    QNetworkReply* sende(const QByteArray& methode, const QString& ziel, const QByteArray& body = {},
                         const TestServer::Kopfzeilen& kopf = {});

    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};

void TestTestServer::init()
{
    m_server = std::make_unique<TestServer>();
    QVERIFY(m_server->starten());
    QVERIFY(m_server->port() != 0);
    m_nam = std::make_unique<QNetworkAccessManager>();
}

void TestTestServer::cleanup()
{
    m_nam.reset();
    m_server.reset();
}

QNetworkReply* TestTestServer::sende(const QByteArray& methode, const QString& ziel, const QByteArray& body,
                                     const TestServer::Kopfzeilen& kopf)
{
    QNetworkRequest req(m_server->basis().resolved(QUrl(ziel)));
    req.setSslConfiguration(vertraut({TestZertifikate::test().ca}));
    for (const auto& [name, wert] : kopf)
        req.setRawHeader(name, wert);
    QNetworkReply* reply = methode == "HEAD" ? m_nam->head(req) : m_nam->sendCustomRequest(req, methode, body);
    reply->setParent(this);
    return reply;
}

void TestTestServer::zertifikate()
{
    const auto& test = TestZertifikate::test();
    const auto& fremd = TestZertifikate::abfaenger();
    QVERIFY(test.ca.isSelfSigned());
    QCOMPARE(test.server.issuerDisplayName(), test.ca.subjectDisplayName());
    QVERIFY(test.ca != fremd.ca);
    QVERIFY(test.server != fremd.server);
    QCOMPARE(&TestZertifikate::test(), &test); // made once per process

    for (const auto* kette : {&test, &fremd}) {
        const auto namen = kette->server.subjectAlternativeNames();
        QCOMPARE(namen.values(QSsl::DnsEntry), QStringList{QStringLiteral("localhost")});
        QCOMPARE(namen.values(QSsl::IpAddressEntry), QStringList{QStringLiteral("127.0.0.1")});
        const QDateTime jetzt = QDateTime::currentDateTimeUtc();
        QVERIFY(kette->server.effectiveDate() <= jetzt.addSecs(-23 * 3600));
        QVERIFY(kette->server.expiryDate() >= jetzt.addDays(28));
        QVERIFY(kette->server.expiryDate() <= jetzt.addDays(30));
        QCOMPARE(kette->serverKey.algorithm(), QSsl::Ec);
    }
}

void TestTestServer::vertrauen_data()
{
    QTest::addColumn<bool>("serverAbfaenger");
    QTest::addColumn<QString>("clientVertraut"); // "test", "abfaenger" or "system"
    QTest::addColumn<bool>("localhost");
    QTest::addColumn<bool>("erfolg");

    QTest::newRow("test-CA, 127.0.0.1") << false << "test" << false << true;
    QTest::newRow("test-CA, localhost") << false << "test" << true << true;
    QTest::newRow("Abfaenger gegen test-CA") << true << "test" << false << false;
    QTest::newRow("Abfaenger gegen test-CA, localhost") << true << "test" << true << false;
    QTest::newRow("test-Server gegen Abfaenger-CA") << false << "abfaenger" << false << false;
    QTest::newRow("nur Systemspeicher") << false << "system" << false << false;
    // The interceptor chain is valid in itself; only missing trust makes it fail.
    QTest::newRow("Abfaenger gegen Abfaenger-CA") << true << "abfaenger" << false << true;
}

void TestTestServer::vertrauen()
{
    QFETCH(bool, serverAbfaenger);
    QFETCH(QString, clientVertraut);
    QFETCH(bool, localhost);
    QFETCH(bool, erfolg);

    if (serverAbfaenger)
        m_server->setzeKette(TestZertifikate::abfaenger());
    m_server->antworte("GET", "/api/ping", TestServer::Antwort::json(R"({"ok":true})"));

    QNetworkRequest req(m_server->basis(localhost).resolved(QUrl("/api/ping")));
    if (clientVertraut == "test")
        req.setSslConfiguration(vertraut({TestZertifikate::test().ca}));
    else if (clientVertraut == "abfaenger")
        req.setSslConfiguration(vertraut({TestZertifikate::abfaenger().ca}));
    std::unique_ptr<QNetworkReply> reply(m_nam->get(req));
    QVERIFY(fertig(reply.get()));

    if (erfolg) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->readAll(), QByteArray(R"({"ok":true})"));
        QCOMPARE(reply->rawHeader("Content-Type"), QByteArray("application/json"));
        QCOMPARE(m_server->anfragen().size(), 1);
    } else {
        QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
        QVERIFY(m_server->anfragen().isEmpty());
    }
}

void TestTestServer::aufzeichnung_data()
{
    QTest::addColumn<QByteArray>("methode");
    QTest::addColumn<QString>("ziel");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QString>("wert");

    QTest::newRow("GET mit Query") << QByteArray("GET") << "/api/mitglieder?seite=2&name=J%C3%BCrgen"
                                   << QByteArray() << "/api/mitglieder" << "name" << QString::fromUtf8("Jürgen");
    QTest::newRow("POST JSON") << QByteArray("POST") << "/api/login" << QByteArray(R"({"user":"a","pass":"b"})")
                               << "/api/login" << "" << "";
    QTest::newRow("PUT binaer mit Kopfende im Koerper")
        << QByteArray("PUT") << "/api/datei?x=1" << QByteArray("\0\r\n\r\nGET / HTTP/1.1\r\n\r\n\xff", 25)
        << "/api/datei" << "x" << "1";
    QTest::newRow("PATCH 1 MiB") << QByteArray("PATCH") << "/api/gross" << QByteArray(1 << 20, 'z')
                                 << "/api/gross" << "" << "";
    QTest::newRow("DELETE") << QByteArray("DELETE") << "/api/eintrag/7" << QByteArray() << "/api/eintrag/7"
                            << "" << "";
}

void TestTestServer::aufzeichnung()
{
    QFETCH(QByteArray, methode);
    QFETCH(QString, ziel);
    QFETCH(QByteArray, body);
    QFETCH(QString, pfad);
    QFETCH(QString, schluessel);
    QFETCH(QString, wert);

    QSignalSpy erhalten(m_server.get(), &TestServer::anfrageErhalten);
    m_server->antworte(QString::fromLatin1(methode), pfad, TestServer::Antwort{.status = 201});
    std::unique_ptr<QNetworkReply> reply(
        sende(methode, ziel, body, {{"Content-Type", "application/octet-stream"}, {"X-Geraet", "Testgeraet 1"}}));
    QVERIFY(fertig(reply.get()));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);

    QCOMPARE(m_server->anfragen().size(), 1);
    QCOMPARE(m_server->anfragenAn(pfad).size(), 1);
    QVERIFY(m_server->anfragenAn("/anderswo").isEmpty());
    const TestServer::Anfrage a = m_server->anfragen().first();
    QCOMPARE(a.methode, QString::fromLatin1(methode));
    QCOMPARE(a.pfad, pfad);
    QCOMPARE(a.ziel, ziel.toUtf8());
    if (!schluessel.isEmpty())
        QCOMPARE(a.query.queryItemValue(schluessel, QUrl::FullyDecoded), wert);
    QCOMPARE(a.header("x-geraet"), QByteArray("Testgeraet 1"));
    QCOMPARE(a.header("HOST"), QByteArray("127.0.0.1:") + QByteArray::number(m_server->port()));
    QVERIFY(a.header("X-Fehlt").isEmpty());
    QCOMPARE(a.body, body);
    QVERIFY(a.teile.isEmpty());

    QCOMPARE(erhalten.size(), 1);
    QCOMPARE(erhalten.first().first().value<TestServer::Anfrage>().body, body);

    m_server->leeren();
    QVERIFY(m_server->anfragen().isEmpty());
}

void TestTestServer::multipart()
{
    auto* mehrteilig = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart feld;
    feld.setHeader(QNetworkRequest::ContentDispositionHeader, R"(form-data; name="betreff")");
    feld.setBody(QString::fromUtf8("Grüße").toUtf8());
    QHttpPart datei;
    datei.setHeader(QNetworkRequest::ContentDispositionHeader,
                    R"(form-data; name="anhang"; filename="bericht;1.pdf")");
    datei.setHeader(QNetworkRequest::ContentTypeHeader, "application/pdf");
    const QByteArray inhalt("%PDF\r\n--nicht-die-Grenze\r\n\0\xff", 28);
    datei.setBody(inhalt);
    mehrteilig->append(feld);
    mehrteilig->append(datei);

    QNetworkRequest req(m_server->basis().resolved(QUrl("/api/upload")));
    req.setSslConfiguration(vertraut({TestZertifikate::test().ca}));
    std::unique_ptr<QNetworkReply> reply(m_nam->post(req, mehrteilig));
    mehrteilig->setParent(reply.get());
    QVERIFY(fertig(reply.get()));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404); // nothing scripted

    const auto teile = m_server->anfragenAn("/api/upload").value(0).teile;
    QCOMPARE(teile.size(), 2);
    QCOMPARE(teile[0].name, QStringLiteral("betreff"));
    QVERIFY(teile[0].dateiname.isEmpty());
    QCOMPARE(QString::fromUtf8(teile[0].daten), QString::fromUtf8("Grüße"));
    QCOMPARE(teile[1].name, QStringLiteral("anhang"));
    QCOMPARE(teile[1].dateiname, QStringLiteral("bericht;1.pdf"));
    QCOMPARE(teile[1].inhaltstyp, QByteArray("application/pdf"));
    QCOMPARE(teile[1].daten, inhalt);
}

void TestTestServer::antwortArten_data()
{
    QTest::addColumn<QByteArray>("methode");
    QTest::addColumn<TestServer::Antwort>("antwort");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("kopfName");
    QTest::addColumn<QByteArray>("kopfWert");

    const QByteArray gross(300 * 1024, 'q');
    TestServer::Antwort mitKopf{.status = 201, .headers = {{"X-Antwort", "ja"}}, .body = "angelegt"};
    TestServer::Antwort verzoegert{.body = "spaet", .verzoegerungMs = 50};
    TestServer::Antwort ohneLaenge{.body = gross, .ohneContentLength = true};
    TestServer::Antwort leer{.status = 204};
    TestServer::Antwort fehler = TestServer::Antwort::json(R"({"code":"x"})", 422);

    QTest::newRow("Status und Kopfzeile") << QByteArray("POST") << mitKopf << 201 << QByteArray("angelegt")
                                          << QByteArray("X-Antwort") << QByteArray("ja");
    QTest::newRow("verzoegert") << QByteArray("GET") << verzoegert << 200 << QByteArray("spaet")
                                << QByteArray("Content-Length") << QByteArray("5");
    QTest::newRow("ohne Content-Length") << QByteArray("GET") << ohneLaenge << 200 << gross
                                         << QByteArray("Connection") << QByteArray("close");
    QTest::newRow("204 ohne Koerper") << QByteArray("DELETE") << leer << 204 << QByteArray()
                                      << QByteArray("Content-Length") << QByteArray();
    QTest::newRow("HEAD") << QByteArray("HEAD") << mitKopf << 201 << QByteArray()
                          << QByteArray("Content-Length") << QByteArray("8");
    QTest::newRow("422 JSON") << QByteArray("PUT") << fehler << 422 << QByteArray(R"({"code":"x"})")
                              << QByteArray("Content-Type") << QByteArray("application/json");
}

void TestTestServer::antwortArten()
{
    QFETCH(QByteArray, methode);
    QFETCH(TestServer::Antwort, antwort);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, kopfName);
    QFETCH(QByteArray, kopfWert);

    m_server->antworte(QString::fromLatin1(methode).toLower(), "/api/x", antwort);
    std::unique_ptr<QNetworkReply> reply(sende(methode, "/api/x"));
    QVERIFY(fertig(reply.get()));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    QCOMPARE(reply->readAll(), body);
    QCOMPARE(reply->rawHeader(kopfName), kopfWert);
    if (status < 400)
        QCOMPARE(reply->error(), QNetworkReply::NoError);
}

void TestTestServer::folgeUndHandler()
{
    m_server->antworteFolge("GET", "/folge",
                            {TestServer::Antwort{.status = 503}, TestServer::Antwort{.body = "zwei"},
                             TestServer::Antwort{.body = "drei"}});
    m_server->antworteMit("POST", "/echo", [](const TestServer::Anfrage& a) {
        return TestServer::Antwort{.status = 202, .body = a.body + "|" + a.query.toString().toUtf8()};
    });

    QList<int> stati;
    QList<QByteArray> koerper;
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<QNetworkReply> reply(sende("GET", "/folge"));
        QVERIFY(fertig(reply.get()));
        stati << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        koerper << reply->readAll();
    }
    QCOMPARE(stati, (QList<int>{503, 200, 200, 200}));
    QCOMPARE(koerper.mid(1), (QList<QByteArray>{"zwei", "drei", "drei"}));

    std::unique_ptr<QNetworkReply> echo(sende("POST", "/echo?a=b", "hallo"));
    QVERIFY(fertig(echo.get()));
    QCOMPARE(echo->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 202);
    QCOMPARE(echo->readAll(), QByteArray("hallo|a=b"));

    std::unique_ptr<QNetworkReply> unbekannt(sende("GET", "/gibtsnicht"));
    QVERIFY(fertig(unbekannt.get()));
    QCOMPARE(unbekannt->error(), QNetworkReply::ContentNotFoundError);
    QCOMPARE(unbekannt->rawHeader("Content-Type"), QByteArray("application/json"));

    m_server->setzeStandard([](const TestServer::Anfrage&) { return TestServer::Antwort{.body = "standard"}; });
    std::unique_ptr<QNetworkReply> standard(sende("GET", "/gibtsnicht"));
    QVERIFY(fertig(standard.get()));
    QCOMPARE(standard->readAll(), QByteArray("standard"));
}

void TestTestServer::haengenBisZeitueberschreitung()
{
    m_server->antworte("GET", "/haengt", TestServer::Antwort{.haengen = true});
    QNetworkRequest req(m_server->basis().resolved(QUrl("/haengt")));
    req.setSslConfiguration(vertraut({TestZertifikate::test().ca}));
    req.setTransferTimeout(200);
    std::unique_ptr<QNetworkReply> reply(m_nam->get(req));
    QVERIFY(fertig(reply.get()));
    QVERIFY2(reply->error() == QNetworkReply::OperationCanceledError
                 || reply->error() == QNetworkReply::TimeoutError,
             qPrintable(reply->errorString()));
    QCOMPARE(m_server->anfragenAn("/haengt").size(), 1);
}

void TestTestServer::ruheUndLeerlauf()
{
    QVERIFY(m_server->ruhig());
    TestServer::Antwort spaet = TestServer::Antwort::json(R"({"ok":true})");
    spaet.verzoegerungMs = 1000;
    m_server->antworte("GET", "/spaet", spaet);
    m_server->antworte("GET", "/haengt", TestServer::Antwort{.haengen = true});
    QSignalSpy leerlauf(m_server.get(), &TestServer::leerlauf);

    // A reply held back is pending: not idle until it is written.
    std::unique_ptr<QNetworkReply> reply(sende("GET", "/spaet"));
    QVERIFY(QTest::qWaitFor([&] { return m_server->anfragenAn("/spaet").size() == 1; }, Warten));
    QVERIFY(!m_server->ruhig());
    QCOMPARE(leerlauf.size(), 0);
    QVERIFY(leerlauf.wait(Warten));
    QVERIFY(m_server->ruhig());
    QVERIFY(fertig(reply.get()));
    QCOMPARE(reply->readAll(), QByteArray(R"({"ok":true})"));
    QVERIFY(m_server->ruheAbwarten(Warten));

    // A reply that never comes is nothing to wait for.
    std::unique_ptr<QNetworkReply> haengt(sende("GET", "/haengt"));
    QVERIFY(QTest::qWaitFor([&] { return m_server->anfragenAn("/haengt").size() == 1; }, Warten));
    QVERIFY(m_server->ruhig());
    haengt->abort();
}

void TestTestServer::frueSchliessen_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("mitten im Koerper") << QByteArray(4000, 'k');
    QTest::newRow("mitten im Kopf") << QByteArray();
}

void TestTestServer::frueSchliessen()
{
    QFETCH(QByteArray, body);
    m_server->antworte("GET", "/abbruch", TestServer::Antwort{.body = body, .frueSchliessen = true});
    std::unique_ptr<QNetworkReply> reply(sende("GET", "/abbruch"));
    QVERIFY(fertig(reply.get()));
    // With a cut head Qt resends the request a few times before it gives up; same error in the end.
    QCOMPARE(reply->error(), QNetworkReply::RemoteHostClosedError);
}

void TestTestServer::keepAlive()
{
    m_server->antworte("GET", "/a", TestServer::Antwort{.body = "a"});
    for (int i = 0; i < 3; ++i) {
        std::unique_ptr<QNetworkReply> reply(sende("GET", "/a"));
        QVERIFY(fertig(reply.get()));
        QCOMPARE(reply->readAll(), QByteArray("a"));
    }
    QCOMPARE(m_server->anfragen().size(), 3);
    QCOMPARE(m_server->verbindungen(), 1);
}

void TestTestServer::kaputteAnfragen_data()
{
    QTest::addColumn<QByteArray>("roh");
    QTest::addColumn<QByteArray>("status");

    QTest::newRow("Unsinn") << QByteArray("GARBAGE\r\n\r\n") << QByteArray("400");
    QTest::newRow("leere Anfangszeile") << QByteArray("\r\n\r\n") << QByteArray("400");
    QTest::newRow("Ziel ohne Schraegstrich") << QByteArray("GET nirgends HTTP/1.1\r\n\r\n") << QByteArray("400");
    QTest::newRow("unbekannte Version") << QByteArray("GET / HTTP/9.9\r\n\r\n") << QByteArray("400");
    QTest::newRow("Kopfzeile ohne Doppelpunkt") << QByteArray("GET / HTTP/1.1\r\nKaputt\r\n\r\n")
                                                << QByteArray("400");
    QTest::newRow("Laenge keine Zahl") << QByteArray("POST / HTTP/1.1\r\nContent-Length: abc\r\n\r\n")
                                       << QByteArray("400");
    QTest::newRow("negative Laenge") << QByteArray("POST / HTTP/1.1\r\nContent-Length: -5\r\n\r\n")
                                     << QByteArray("400");
    QTest::newRow("Binaerdaten") << QByteArray("\0\xff\x01 \x02\r\n\r\n", 10) << QByteArray("400");
    QTest::newRow("chunked") << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
                             << QByteArray("501");
    QTest::newRow("endloser Kopf") << QByteArray("GET / HTTP/1.1\r\nX: ") + QByteArray(70 * 1024, 'a')
                                   << QByteArray("431");
}

void TestTestServer::kaputteAnfragen()
{
    QFETCH(QByteArray, roh);
    QFETCH(QByteArray, status);

    QSslSocket client;
    client.setSslConfiguration(vertraut({TestZertifikate::test().ca}));
    QByteArray empfangen;
    connect(&client, &QSslSocket::readyRead, this, [&] { empfangen += client.readAll(); });
    QSignalSpy verschluesselt(&client, &QSslSocket::encrypted);
    client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_server->port());
    QVERIFY(verschluesselt.wait(Warten));
    client.write(roh);
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QAbstractSocket::UnconnectedState, Warten);
    empfangen += client.readAll();
    QVERIFY2(empfangen.startsWith("HTTP/1.1 " + status + ' '), empfangen.left(80).constData());
    QVERIFY(m_server->anfragen().isEmpty());

    // Still serving afterwards.
    std::unique_ptr<QNetworkReply> reply(sende("GET", "/"));
    QVERIFY(fertig(reply.get()));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
}

void TestTestServer::webSocket()
{
    QSignalSpy serverSeite(m_server.get(), &TestServer::wsVerbunden);
    QUrl url = m_server->wsBasis();
    url.setPath("/wss/");
    url.setQuery("token=abc");

    QWebSocket erster;
    QWebSocket zweiter;
    for (QWebSocket* ws : {&erster, &zweiter}) {
        ws->setSslConfiguration(vertraut({TestZertifikate::test().ca}));
        QSignalSpy verbunden(ws, &QWebSocket::connected);
        ws->open(url);
        QVERIFY(verbunden.wait(Warten));
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_server->wsVerbindungen().size(), 2, Warten);
    QCOMPARE(serverSeite.size(), 2);
    QCOMPARE(TestServer::wsPfad(m_server->wsVerbindungen().first()), QStringLiteral("/wss/"));

    const auto handschlag = m_server->anfragenAn("/wss/");
    QCOMPARE(handschlag.size(), 2);
    QCOMPARE(handschlag.first().query.queryItemValue("token"), QStringLiteral("abc"));
    QCOMPARE(handschlag.first().header("upgrade").toLower(), QByteArray("websocket"));

    QSignalSpy nachricht(m_server.get(), &TestServer::wsNachrichtErhalten);
    erster.sendTextMessage(QString::fromUtf8("hallo, Grüße"));
    QVERIFY(nachricht.wait(Warten));
    QCOMPARE(m_server->wsNachrichten(), QStringList{QString::fromUtf8("hallo, Grüße")});

    QSignalSpy ersterHoert(&erster, &QWebSocket::textMessageReceived);
    QSignalSpy zweiterHoert(&zweiter, &QWebSocket::textMessageReceived);
    m_server->wsSendeAnAlle(QStringLiteral(R"({"typ":"neu"})"));
    QVERIFY(ersterHoert.wait(Warten));
    QTRY_COMPARE_WITH_TIMEOUT(zweiterHoert.size(), 1, Warten);
    QCOMPARE(ersterHoert.first().first().toString(), QStringLiteral(R"({"typ":"neu"})"));
    QCOMPARE(zweiterHoert.first().first().toString(), QStringLiteral(R"({"typ":"neu"})"));

    QSignalSpy getrennt(&erster, &QWebSocket::disconnected);
    m_server->wsTrenneAlle();
    QVERIFY(getrennt.wait(Warten));
    QTRY_VERIFY_WITH_TIMEOUT(m_server->wsVerbindungen().isEmpty(), Warten);
}

void TestTestServer::webSocketBeimAbfaenger()
{
    m_server->setzeKette(TestZertifikate::abfaenger());
    QWebSocket ws;
    ws.setSslConfiguration(vertraut({TestZertifikate::test().ca}));
    QSignalSpy sslFehler(&ws, &QWebSocket::sslErrors);
    QSignalSpy verbunden(&ws, &QWebSocket::connected);
    ws.open(m_server->wsBasis().resolved(QUrl("/wss/")));
    QVERIFY(sslFehler.wait(Warten));
    QTRY_COMPARE_WITH_TIMEOUT(ws.state(), QAbstractSocket::UnconnectedState, Warten);
    QVERIFY(verbunden.isEmpty());
    QVERIFY(m_server->wsVerbindungen().isEmpty());
    QVERIFY(m_server->anfragen().isEmpty());
}

void TestTestServer::abbauMitOffenenVerbindungen()
{
    m_server->antworte("GET", "/haengt", TestServer::Antwort{.haengen = true});
    std::unique_ptr<QNetworkReply> reply(sende("GET", "/haengt"));
    QWebSocket ws;
    ws.setSslConfiguration(vertraut({TestZertifikate::test().ca}));
    QSignalSpy verbunden(&ws, &QWebSocket::connected);
    ws.open(m_server->wsBasis().resolved(QUrl("/wss/")));
    QVERIFY(verbunden.wait(Warten));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->anfragen().size(), 2, Warten);

    QSignalSpy getrennt(&ws, &QWebSocket::disconnected);
    m_server.reset();
    QVERIFY(fertig(reply.get()));
    QVERIFY(reply->error() != QNetworkReply::NoError);
    QVERIFY(getrennt.size() == 1 || getrennt.wait(Warten));
}

void TestTestServer::pemDateien()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString ordner = dir.filePath("zert");
    QVERIFY(TestZertifikate::schreibePem(ordner));

    QCOMPARE(QSslCertificate::fromPath(ordner + "/ca.pem"), QList{TestZertifikate::test().ca});
    QCOMPARE(QSslCertificate::fromPath(ordner + "/server.pem"), QList{TestZertifikate::test().server});
    QFile schluessel(ordner + "/server.key");
    QVERIFY(schluessel.open(QIODevice::ReadOnly));
    QCOMPARE(QSslKey(&schluessel, QSsl::Ec), TestZertifikate::test().serverKey);
    QCOMPARE(schluessel.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions{});
}

QTEST_GUILESS_MAIN(TestTestServer)
#include "test_testserver.moc"
