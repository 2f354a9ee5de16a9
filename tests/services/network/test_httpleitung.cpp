#include "Abwarten.h"
#include "AppTexte.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "TestZertifikate.h"
#include "Tropfen.h"
#include "Zwischenstelle.h"
#include "services/Dienste.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ErrorHelpers.h"
#include "services/network/HttpClientLeitung.h"
#include "services/network/TransportFehler.h"
#include "utils/Fehler.h"
#include "utils/Zeitgeber.h"
#include "Prozessspeicher.h"
#include "TransportAus.h"

#include "AdressPruefer.h"

#include <QFile>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTest>

using namespace norvana;
using namespace std::chrono_literals;
using test::TestServer;

namespace {

// What a hostile server does once it has read the request.
enum class Verhalten { antwort, stumm, tropfen, strom, stromStuecke, kappen };

using norvana::test::speicherKb;

// Writes a head and then n bytes of body, never more than 1 MiB ahead of the
// connection: the server holds no gigabyte either.
void stroemen(QSslSocket* s, const QByteArray& kopf, qint64 n, bool stuecke)
{
    auto rest = std::make_shared<qint64>(n);
    QPointer<QSslSocket> socket(s);
    auto nachlegen = [socket, rest, stuecke] {
        while (socket && socket->state() == QAbstractSocket::ConnectedState && *rest > 0
               && socket->bytesToWrite() + socket->encryptedBytesToWrite() < 1024 * 1024) {
            const qint64 k = qMin<qint64>(*rest, 64 * 1024);
            QByteArray teil(qsizetype(k), 'x');
            if (stuecke)
                teil = QByteArray::number(k, 16) + "\r\n" + teil + "\r\n";
            socket->write(teil);
            *rest -= k;
        }
    };
    QObject::connect(s, &QSslSocket::encryptedBytesWritten, s, nachlegen);
    s->write(kopf);
    nachlegen();
}

using norvana::test::transport;

} // namespace

Q_DECLARE_METATYPE(Verhalten)

#if NORVANA_ADRESSPRUEFER
constexpr bool unterAdressPruefer = true;
#else
constexpr bool unterAdressPruefer = false;
#endif

class TestHttpLeitung : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;

    QUrl url(const QString& pfad) const { return m_server->basis().resolved(QUrl(pfad)); }

private slots:
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
    }

    void init()
    {
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        m_server->antworte("GET", "/api/gut", TestServer::Antwort::json(R"({"ok":true})"));
    }

    void cleanup() { m_server.reset(); }

    // Each hostile reply ends in its own error, the memory stays flat, and
    // the client's next request on a fresh connection is answered.
    void feindlicheAntwort_data()
    {
        QTest::addColumn<Verhalten>("verhalten");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("art"); // "" (a reply), "zeit", "protokoll", "verbindung"
        QTest::addColumn<QString>("text");

        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        QTest::newRow("silent after the request") << Verhalten::stumm << QByteArray() << "zeit"
                                                  << "TimeoutException after 0:00:30.000000: no data received";
        QTest::newRow("drip, a byte a second") << Verhalten::tropfen << ok + "Content-Length: 200\r\n\r\n" + QByteArray(200, 'x')
                                               << "zeit" << "TimeoutException after 0:00:10.000000";
        QTest::newRow("1 GB body with a length") << Verhalten::strom << ok + "Content-Length: 1073741824\r\n\r\n"
                                                 << "protokoll" << "Reply body larger than 8388608 bytes";
        QTest::newRow("1 GB body in chunks") << Verhalten::stromStuecke << ok + "Transfer-Encoding: chunked\r\n\r\n"
                                             << "protokoll" << "Reply body larger than 8388608 bytes";
        // A request for JSON keeps the JSON limit, whatever its reply calls itself.
        QTest::newRow("1 GB body labelled PDF until the close")
            << Verhalten::strom << ok + "Content-Type: application/pdf\r\n\r\n"
            << "protokoll"
            << "Reply body larger than 8388608 bytes";
        QTest::newRow("cut without close_notify") << Verhalten::kappen << ok + "Content-Type: application/json\r\n\r\n{\"ok\":tr"
                                                  << "verbindung" << "Connection closed by the server";
        QTest::newRow("until the close with close_notify") << Verhalten::antwort << ok + "Connection: close\r\n\r\n{\"ok\":true}"
                                                           << "" << "{\"ok\":true}";
        QTest::newRow("two Content-Length") << Verhalten::antwort << ok + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nabc"
                                            << "protokoll" << "bad Content-Length";
        QTest::newRow("same Content-Length twice") << Verhalten::antwort << ok + "Content-Length: 2\r\nContent-Length: 2\r\n\r\nab"
                                                   << "" << "ab";
        QTest::newRow("Content-Length +5") << Verhalten::antwort << ok + "Content-Length: +5\r\n\r\nhello"
                                           << "protokoll" << "bad Content-Length";
        QTest::newRow("bad chunk terminator") << Verhalten::antwort
                                              << ok + "Transfer-Encoding: chunked\r\n\r\n2\r\nokXX0\r\n\r\n"
                                              << "protokoll" << "malformed reply";
        QTest::newRow("chunk size 0x5") << Verhalten::antwort << ok + "Transfer-Encoding: chunked\r\n\r\n0x5\r\nhello\r\n0\r\n\r\n"
                                        << "protokoll" << "bad chunk";
        QTest::newRow("chunk size +5") << Verhalten::antwort << ok + "Transfer-Encoding: chunked\r\n\r\n+5\r\nhello\r\n0\r\n\r\n"
                                       << "protokoll" << "bad chunk";
        QTest::newRow("good chunks") << Verhalten::antwort
                                     << ok + "Transfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n1\r\n!\r\n0\r\n\r\n"
                                     << "" << "hello!";
        QTest::newRow("folded header") << Verhalten::antwort << ok + "X-A: 1\r\n 2\r\nContent-Length: 0\r\n\r\n"
                                       << "protokoll" << "folded header line";
        QTest::newRow("NUL in a header value") << Verhalten::antwort
                                               << ok + QByteArray("X-A: a\0b\r\nContent-Length: 0\r\n\r\n", 31)
                                               << "protokoll" << "bad value";
        QTest::newRow("length and chunks") << Verhalten::antwort
                                           << ok + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n"
                                           << "protokoll" << "malformed reply";
    }

    void feindlicheAntwort()
    {
        QFETCH(Verhalten, verhalten);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, art);
        QFETCH(QString, text);
        test::FakeUhr uhr;
        m_server->antworteRoh("GET", "/api/x", [&](QSslSocket* s, const TestServer::Anfrage&) {
            QPointer<QSslSocket> socket(s);
            switch (verhalten) {
            case Verhalten::antwort:
                s->write(antwort);
                s->disconnectFromHost(); // with close_notify
                break;
            case Verhalten::stumm:
                break;
            case Verhalten::tropfen: {
                auto* uhrwerk = new Zeitgeber(s);
                auto rest = std::make_shared<QByteArray>(antwort);
                QObject::connect(uhrwerk, &Zeitgeber::timeout, s, [socket, rest] {
                    if (socket && !rest->isEmpty()) {
                        socket->write(rest->left(1));
                        rest->remove(0, 1);
                    }
                });
                uhrwerk->start(1000);
                break;
            }
            case Verhalten::strom:
            case Verhalten::stromStuecke:
                stroemen(s, antwort, qint64(1) << 30, verhalten == Verhalten::stromStuecke);
                break;
            case Verhalten::kappen:
                s->write(antwort);
                s->flush();
                s->abort(); // TCP closes, no close_notify
                break;
            }
        });
        auto client = HttpClientFactory::createPinnedHttpClient();
        const qint64 vorher = speicherKb();
        const std::optional<std::chrono::milliseconds> frist =
            verhalten == Verhalten::tropfen ? std::optional(std::chrono::milliseconds(10s)) : std::nullopt;
        test::Laufend<HttpAntwort> lauf(client->get(url("/api/x"), {{"Accept", "application/json"}}, frist));
        QVERIFY(test::bisWahr([&] { return m_server->anfragenAn("/api/x").size() == 1; }));
        if (verhalten == Verhalten::stumm) {
            uhr.vorspulen(29999);
            QVERIFY(!QTest::qWaitFor([&] { return lauf.fertig(); }, 50)); // nothing may end it early
            uhr.vorspulen(1);
        } else if (verhalten == Verhalten::tropfen) {
            test::detail::drehen([&] { return lauf.fertig(); }, &uhr, 500);
        }
        QVERIFY(lauf.abwarten());
        const qint64 nachher = speicherKb();
        // AddressSanitizer keeps freed blocks in quarantine, so resident memory says nothing there.
        if (vorher > 0 && nachher > 0 && !unterAdressPruefer)
            QVERIFY2(nachher - vorher < 40 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(nachher - vorher)));

        if (art.isEmpty()) {
            QVERIFY2(!lauf.fehler(), qPrintable(fehlerText(lauf.fehler())));
            QCOMPARE(lauf.wert().status, 200);
            QCOMPARE(lauf.wert().body, text.toUtf8());
        } else if (art == QLatin1String("zeit")) {
            QVERIFY2(istZeitUeberschreitung(lauf.fehler()), qPrintable(fehlerText(lauf.fehler())));
            QVERIFY2(fehlerText(lauf.fehler()).contains(text), qPrintable(fehlerText(lauf.fehler())));
        } else {
            const auto f = transport(lauf.fehler());
            QVERIFY2(f, qPrintable(fehlerText(lauf.fehler())));
            QCOMPARE(f->art(), art == QLatin1String("protokoll") ? TransportFehler::Art::protokoll
                                                                   : TransportFehler::Art::verbindung);
            QVERIFY2(f->text().contains(text), qPrintable(f->text()));
        }
        // Sent once, and the client goes on over a new connection.
        QCOMPARE(m_server->anfragenAn("/api/x").size(), 1);
        QCOMPARE(test::abwarten(client->get(url("/api/gut"), {})).status, 200);
    }

    // A stream that watches its own silence may stay quiet for ever.
    void ohneStilleLimit()
    {
        test::FakeUhr uhr;
        m_server->antworteRoh("GET", "/api/x", [](QSslSocket*, const TestServer::Anfrage&) {});
        auto client = HttpClientFactory::createPinnedHttpClient();
        HttpAnfrage anfrage;
        anfrage.url = url("/api/x");
        anfrage.stilleLimit = 0ms;
        test::Laufend<HttpAntwort> lauf(client->send(anfrage));
        QVERIFY(test::bisWahr([&] { return m_server->anfragenAn("/api/x").size() == 1; }));
        uhr.vorspulen(10 * 60000);
        QVERIFY(!lauf.fertig());
        client->close();
        QVERIFY(lauf.abwarten());
        QCOMPARE(transport(lauf.fehler())->art(), TransportFehler::Art::abgebrochen);
    }

    // Every reply ends: a JSON reply within its deadline from the moment the
    // request went out, however its bytes trickle in; a download once it
    // moves slower than its minimum rate, while a slow one that keeps moving
    // arrives.
    void jedeAntwortEndet_data()
    {
        QTest::addColumn<QByteArray>("typ");
        QTest::addColumn<qint64>("grenze");
        QTest::addColumn<bool>("kopfTropft");
        QTest::addColumn<int>("stueck"); // bytes written every abstand
        QTest::addColumn<int>("abstandMs");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<bool>("kommtAn");
        const QByteArray json = "application/json";
        const QByteArray pdf = "application/pdf";
        const QByteArray bin = "application/octet-stream";
        const qint64 nachArt = HttpAnfrage::grenzeNachArt;
        QTest::newRow("JSON, a byte every 25 s") << json << nachArt << false << 1 << 25000 << 1000 << false;
        QTest::newRow("JSON head, a byte every 25 s") << json << nachArt << true << 1 << 25000 << 10 << false;
        QTest::newRow("JSON, 20 bytes a second, done in 50 s")
            << json << nachArt << false << 20 << 1000 << 1000 << true;
        QTest::newRow("no type, a byte every 25 s") << QByteArray() << nachArt << false << 1 << 25000 << 1000 << false;
        QTest::newRow("PDF, a byte every 25 s") << pdf << nachArt << false << 1 << 25000 << 100000 << false;
        QTest::newRow("PDF, 100 bytes every 5 s") << pdf << nachArt << false << 100 << 5000 << 100000 << false;
        QTest::newRow("PDF, 8 KiB every 5 s, done after 4 min")
            << pdf << nachArt << false << 8192 << 5000 << 400 * 1024 << true;
        QTest::newRow("a range of the request's own size, 8 KiB every 5 s")
            << bin << qint64(200 * 1024) << false << 8192 << 5000 << 200 * 1024 << true;
        QTest::newRow("download, a byte every 25 s")
            << bin << HttpAnfrage::ohneGrenze << false << 1 << 25000 << 1000 << false;
        QTest::newRow("download, 8 KiB every 5 s")
            << bin << HttpAnfrage::ohneGrenze << false << 8192 << 5000 << 200 * 1024 << true;
    }

    void jedeAntwortEndet()
    {
        QFETCH(QByteArray, typ);
        QFETCH(qint64, grenze);
        QFETCH(bool, kopfTropft);
        QFETCH(int, stueck);
        QFETCH(int, abstandMs);
        QFETCH(int, laenge);
        QFETCH(bool, kommtAn);
        test::FakeUhr uhr;
        m_server->antworteRoh("GET", "/api/x", [&](QSslSocket* s, const TestServer::Anfrage&) {
            QByteArray kopf = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(laenge) + "\r\n";
            if (!typ.isEmpty())
                kopf += "Content-Type: " + typ + "\r\n";
            kopf += "\r\n";
            QByteArray rest(laenge, 'x');
            if (kopfTropft)
                rest.prepend(kopf);
            else
                s->write(kopf);
            test::tropfen(s, rest, stueck, abstandMs);
        });
        auto client = HttpClientFactory::createPinnedHttpClient();
        HttpAnfrage anfrage;
        anfrage.url = url("/api/x");
        anfrage.maxKoerper = grenze;
        test::Laufend<HttpAntwort> lauf(client->send(anfrage));
        QVERIFY(test::bisWahr([&] { return m_server->anfragenAn("/api/x").size() == 1; }));
        const qint64 beginn = uhr.monotonMs();
        test::detail::drehen([&] { return lauf.fertig(); }, &uhr, 500);
        QVERIFY(lauf.fertig());
        if (kommtAn) {
            QVERIFY2(!lauf.fehler(), qPrintable(fehlerText(lauf.fehler())));
            QCOMPARE(lauf.wert().body.size(), laenge);
            return;
        }
        // The member is told as for any time-out, and within the deadline.
        QVERIFY2(istZeitUeberschreitung(lauf.fehler()), qPrintable(fehlerText(lauf.fehler())));
        QCOMPARE(getUserFriendlyError(test::texte(), lauf.fehler(), QStringLiteral("TEST")),
                 test::texte().errorTimeout());
        QVERIFY2(uhr.monotonMs() - beginn <= 60500, qPrintable(QString::number(uhr.monotonMs() - beginn)));
        QCOMPARE(test::abwarten(client->get(url("/api/gut"), {})).status, 200);
    }

    // A kept-alive connection whose server has said TLS close_notify counts
    // as closed even while a middle box keeps TCP open: it leaves the store,
    // and the next request goes out on a new connection and is answered.
    void schlussMeldungSchliesst()
    {
        m_server->antworteRoh("GET", "/api/eins", [](QSslSocket* s, const TestServer::Anfrage&) {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
            s->disconnectFromHost(); // close_notify, then the TCP close that the relay hides
        });
        m_server->antworte("POST", "/api/zwei", TestServer::Antwort::json(R"({"ok":true})"));
        test::Zwischenstelle mitte(m_server->port());
        QVERIFY(mitte.starten());
        const auto tls = TlsVorlage::fest(*HttpClientFactory::pinnedSslConfiguration());
        HttpLeitungsVorrat vorrat;
        auto senden = [&](const QByteArray& methode, const QString& pfad) {
            HttpAnfrage a;
            a.methode = methode;
            a.url = mitte.basis().resolved(QUrl(pfad));
            a.body = methode == "POST" ? QByteArray("{}") : QByteArray();
            auto reply = std::make_unique<HttpLeitung>(a, false, 5, tls, &vorrat);
            QSignalSpy fertig(reply.get(), &QNetworkReply::finished);
            if (!fertig.wait(20000))
                qWarning("no end within 20 s");
            return reply;
        };
        const auto eins = senden("GET", "/api/eins");
        QCOMPARE(eins->error(), QNetworkReply::NoError);
        QCOMPARE(eins->readAll(), QByteArray("ok"));
        QVERIFY(test::bisWahr([&] { return mitte.geschlossen() == 1; }));
        QVERIFY(test::bisWahr([&] { return vorrat.anzahl() == 0; }));
        const auto zwei = senden("POST", "/api/zwei");
        QVERIFY2(zwei->error() == QNetworkReply::NoError, qPrintable(zwei->errorString()));
        QCOMPARE(zwei->readAll(), QByteArray(R"({"ok":true})"));
        QCOMPARE(m_server->anfragenAn("/api/zwei").size(), 1);
        QCOMPARE(m_server->verbindungen(), 2);
    }

    // The limit follows the kind of reply, or what the request says.
    void koerperGrenzen_data()
    {
        QTest::addColumn<QByteArray>("typ");
        QTest::addColumn<qint64>("grenze");
        QTest::addColumn<qint64>("laenge");
        QTest::addColumn<bool>("angenommen");
        const qint64 mib = 1024 * 1024;
        QTest::newRow("JSON at its limit") << QByteArray("application/json") << HttpAnfrage::grenzeNachArt << 8 * mib << true;
        QTest::newRow("JSON over it") << QByteArray("application/json") << HttpAnfrage::grenzeNachArt << 8 * mib + 1 << false;
        QTest::newRow("no type over the JSON limit") << QByteArray() << HttpAnfrage::grenzeNachArt << 8 * mib + 1 << false;
        QTest::newRow("picture over the JSON limit") << QByteArray("image/png") << HttpAnfrage::grenzeNachArt << 9 * mib << true;
        QTest::newRow("picture over its limit") << QByteArray("image/jpeg") << HttpAnfrage::grenzeNachArt << 20 * mib + 1 << false;
        QTest::newRow("PDF over the picture limit") << QByteArray("application/pdf") << HttpAnfrage::grenzeNachArt << 21 * mib << true;
        QTest::newRow("the request's own limit") << QByteArray("application/pdf") << qint64(1000) << qint64(1001) << false;
        QTest::newRow("no limit") << QByteArray("application/octet-stream") << HttpAnfrage::ohneGrenze << 30 * mib << true;
    }

    void koerperGrenzen()
    {
        QFETCH(QByteArray, typ);
        QFETCH(qint64, grenze);
        QFETCH(qint64, laenge);
        QFETCH(bool, angenommen);
        m_server->antworteRoh("GET", "/api/x", [&](QSslSocket* s, const TestServer::Anfrage&) {
            QByteArray kopf = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(laenge) + "\r\n";
            if (!typ.isEmpty())
                kopf += "Content-Type: " + typ + "\r\n";
            stroemen(s, kopf + "\r\n", laenge, false);
        });
        auto client = HttpClientFactory::createPinnedHttpClient();
        HttpAnfrage anfrage;
        anfrage.url = url("/api/x");
        anfrage.maxKoerper = grenze;
        const std::exception_ptr e = test::fehlerVon(client->send(anfrage));
        if (angenommen) {
            QVERIFY2(!e, qPrintable(fehlerText(e)));
        } else {
            QVERIFY(transport(e));
            QCOMPARE(transport(e)->art(), TransportFehler::Art::protokoll);
            QVERIFY(fehlerText(e).contains(QStringLiteral("Reply body larger than")));
        }
    }

    // An interim reply is skipped; HEAD, 204 and 304 carry no body.
    void ohneKoerper_data()
    {
        QTest::addColumn<QByteArray>("methode");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("100 first") << QByteArray("GET")
                                   << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")
                                   << 200 << QByteArray("ok");
        QTest::newRow("HEAD") << QByteArray("HEAD") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n") << 200
                              << QByteArray();
        QTest::newRow("no reason phrase")
            << QByteArray("GET") << QByteArray("HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok") << 200
            << QByteArray("ok");
        QTest::newRow("204") << QByteArray("GET") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << 204 << QByteArray();
        QTest::newRow("304 with a length") << QByteArray("GET")
                                           << QByteArray("HTTP/1.1 304 Not Modified\r\nContent-Length: 10\r\n\r\n") << 304
                                           << QByteArray();
    }

    void ohneKoerper()
    {
        QFETCH(QByteArray, methode);
        QFETCH(QByteArray, antwort);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_server->antworteRoh(QString::fromLatin1(methode), "/api/x",
                              [&](QSslSocket* s, const TestServer::Anfrage&) { s->write(antwort); });
        auto client = HttpClientFactory::createPinnedHttpClient();
        const HttpAntwort r = test::abwarten(client->send(methode, url("/api/x"), {}, {}));
        QCOMPARE(r.status, status);
        QCOMPARE(r.body, body);
    }

    // A connection's TLS configuration is made only once its host was found,
    // once per host and port, and a refusal sends nothing.
    void tlsErstMitGefundenemHost()
    {
        int gebaut = 0;
        const QSslConfiguration gepinnt = *HttpClientFactory::pinnedSslConfiguration();
        auto vorlage = std::make_shared<TlsVorlage>([&gebaut, gepinnt](const QString&, quint16, QString&) {
            ++gebaut;
            return gepinnt;
        });
        auto lauf = [](const QUrl& u, const std::shared_ptr<TlsVorlage>& tls) {
            HttpAnfrage a;
            a.url = u;
            auto reply = std::make_unique<HttpLeitung>(a, true, 5, tls, nullptr);
            QSignalSpy fertig(reply.get(), &QNetworkReply::finished);
            if (!fertig.wait(20000))
                qWarning("no end within 20 s");
            return reply;
        };

        const auto fehlt = lauf(QUrl("https://gibt-es-nicht.invalid/api/gut"), vorlage);
        QCOMPARE(fehlt->error(), QNetworkReply::HostNotFoundError);
        QCOMPARE(fehlt->errorString(), QStringLiteral("Host not found"));
        QCOMPARE(gebaut, 0);

        for (int i = 0; i < 2; ++i) {
            const auto gut = lauf(url("/api/gut"), vorlage);
            QCOMPARE(gut->error(), QNetworkReply::NoError);
            QCOMPARE(gut->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        }
        QCOMPARE(gebaut, 1);
        QUrl anderer = url("/api/gut");
        anderer.setPort(anderer.port() == 1 ? 2 : 1);
        QCOMPARE(lauf(anderer, vorlage)->error(), QNetworkReply::ConnectionRefusedError);
        QCOMPARE(gebaut, 2);

        const int vorher = m_server->verbindungen();
        const auto nein = lauf(url("/api/gut"), TlsVorlage::fest(gepinnt, QStringLiteral("refused here")));
        QCOMPARE(nein->error(), QNetworkReply::SslHandshakeFailedError);
        QCOMPARE(nein->errorString(), QStringLiteral("refused here"));
        QCOMPARE(m_server->verbindungen(), vorher);
        QCOMPARE(m_server->anfragenAn("/api/gut").size(), 2);
    }

    // A name's addresses are tried in turn until one takes the connection,
    // the certificate always checked against the name.
    void adressenDerReiheNach_data()
    {
        // 127.0.0.2 and 127.0.0.3 are loopback addresses where nobody listens. The server's
        // certificate names localhost and 127.0.0.1, not "anderswo.test".
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("adressen");
        QTest::addColumn<int>("fehler");
        const QString ort = QStringLiteral("localhost");
        QTest::newRow("first answers") << ort << QStringList{"127.0.0.1", "127.0.0.2"} << int(QNetworkReply::NoError);
        QTest::newRow("second answers") << ort << QStringList{"127.0.0.2", "127.0.0.1"} << int(QNetworkReply::NoError);
        QTest::newRow("two refuse, the third answers")
            << ort << QStringList{"127.0.0.2", "127.0.0.3", "127.0.0.1"} << int(QNetworkReply::NoError);
        QTest::newRow("none answers") << ort << QStringList{"127.0.0.2"} << int(QNetworkReply::ConnectionRefusedError);
        QTest::newRow("a name the certificate lacks, at an address it holds")
            << QStringLiteral("anderswo.test") << QStringList{"127.0.0.1"}
            << int(QNetworkReply::SslHandshakeFailedError);
    }

    void adressenDerReiheNach()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, adressen);
        QFETCH(int, fehler);
        QList<QHostAddress> liste;
        for (const QString& a : adressen)
            liste << QHostAddress(a);
        HttpLeitung::setzeAdressen(name, liste);
        struct Zurueck
        {
            QString name;
            ~Zurueck() { HttpLeitung::setzeAdressen(name, {}); }
        } zurueck{name};
        QUrl u = url("/api/gut");
        u.setHost(name);
        auto client = HttpClientFactory::createPinnedHttpClient();
        if (fehler == QNetworkReply::NoError) {
            QCOMPARE(test::abwarten(client->get(u, {})).status, 200);
            QCOMPARE(m_server->verbindungen(), 1);
        } else {
            const auto f = transport(test::fehlerVon(client->get(u, {})));
            QVERIFY(f);
            QCOMPARE(int(f->qtFehler()), fehler);
            QVERIFY(m_server->anfragenAn("/api/gut").isEmpty());
        }
    }

    // The association's API sends nobody elsewhere; any client drops the
    // credentials on a redirect to another scheme, host or port.
    void weiterleitungAnderswohin_data()
    {
        QTest::addColumn<bool>("gepinnt");
        QTest::newRow("pinned client") << true;
        QTest::newRow("system client") << false;
    }

    void weiterleitungAnderswohin()
    {
        QFETCH(bool, gepinnt);
        TestServer anderer; // the same test authority, another port
        QVERIFY(anderer.starten());
        anderer.antworte("GET", "/api/ziel", TestServer::Antwort::json(R"({"da":true})"));
        TestServer::Antwort weiter;
        weiter.status = 302;
        weiter.headers = {{"Location", anderer.basis().resolved(QUrl("/api/ziel")).toEncoded()}};
        m_server->antworte("GET", "/api/weiter", weiter);
        TestServer::Antwort hier;
        hier.status = 302;
        hier.headers = {{"Location", "/api/gut"}};
        m_server->antworte("GET", "/api/hier", hier);

        // The system store holds the test authority here: the development root is for the server's own address only.
        if (!gepinnt)
            HttpClientFactory::setzeSystemZusatz(test::TestZertifikate::test().ca);
        auto client = gepinnt ? HttpClientFactory::createPinnedHttpClient() : HttpClientFactory::createDefaultHttpClient();
        HttpClientFactory::setzeSystemZusatz(QSslCertificate());
        const HttpKopfzeilen kopf{{"Accept", "application/json"}, {"Authorization", "Bearer geheim"}, {"X-Device-Key", "dk"}};
        const HttpAntwort r = test::abwarten(client->get(url("/api/weiter"), kopf));
        if (gepinnt) {
            QCOMPARE(r.status, 302);
            QVERIFY(anderer.anfragen().isEmpty());
        } else {
            QCOMPARE(r.status, 200);
            const auto dort = anderer.anfragenAn("/api/ziel");
            QCOMPARE(dort.size(), 1);
            QCOMPARE(dort[0].header("Accept"), QByteArray("application/json"));
            QVERIFY(dort[0].header("Authorization").isEmpty());
            QVERIFY(dort[0].header("X-Device-Key").isEmpty());
        }
        // On its own host a redirect keeps them.
        QCOMPARE(test::abwarten(client->get(url("/api/hier"), kopf)).status, 200);
        const auto gut = m_server->anfragenAn("/api/gut");
        QCOMPARE(gut.size(), 1);
        QCOMPARE(gut[0].header("Authorization"), QByteArray("Bearer geheim"));
        QCOMPARE(gut[0].header("X-Device-Key"), QByteArray("dk"));
    }
};

QTEST_GUILESS_MAIN(TestHttpLeitung)
#include "test_httpleitung.moc"
