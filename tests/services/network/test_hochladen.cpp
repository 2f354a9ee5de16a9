#include "Abwarten.h"
#include "AppTexte.h"
#include "FakeUhr.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "Tropfen.h"
#include "services/Dienste.h"
#include "services/network/ErrorHelpers.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "utils/Fehler.h"
#include "utils/Zeitgeber.h"

#include <QBuffer>
#include <QPointer>
#include <QSslSocket>
#include <QTest>

using namespace norvana;
using test::TestServer;

namespace {

// Far more than the connection's buffers on both sides hold (a few MiB on
// this host), so that how fast the server reads decides how fast the upload
// goes.
constexpr qint64 uploadGroesse = 32 * 1024 * 1024;

// Small buffers: what the server does not read stays with the client.
void kleinePuffer(QSslSocket* s, qint64 lesepuffer)
{
    s->setReadBufferSize(lesepuffer);
    s->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 64 * 1024);
}

// An upload request of uploadGroesse bytes, from memory or from a device.
HttpAnfrage hochladen(const QUrl& url, bool ausQuelle)
{
    HttpAnfrage anfrage;
    anfrage.methode = "POST";
    anfrage.url = url;
    anfrage.headers = {{"Content-Type", "application/octet-stream"}};
    QByteArray inhalt(qsizetype(uploadGroesse), 'u');
    if (ausQuelle) {
        auto quelle = std::make_shared<QBuffer>();
        quelle->setData(inhalt);
        quelle->open(QIODevice::ReadOnly);
        anfrage.koerperQuelle = std::move(quelle);
    } else {
        anfrage.body = inhalt;
    }
    return anfrage;
}

// A server that takes the body in pieces of at most stueck bytes every
// abstandMs (on the program's clock) and answers once it has all of it;
// stueck 0: it stops reading and drips the head of an answer, a byte every
// 25 s, so the line is never silent.
void langsamLesen(QSslSocket* s, const TestServer::Anfrage& a, qint64 stueck, qint64 abstandMs)
{
    kleinePuffer(s, stueck > 0 ? stueck : 64 * 1024);
    if (stueck == 0) {
        test::tropfen(s, "HTTP/1.1 200 OK\r\nX-Warten: " + QByteArray(2000, 'w') + "\r\n", 1, 25000);
        return;
    }
    auto rest = std::make_shared<qint64>(a.header("Content-Length").toLongLong());
    QPointer<QSslSocket> socket(s);
    auto* uhrwerk = new Zeitgeber(s);
    QObject::connect(uhrwerk, &Zeitgeber::timeout, s, [socket, rest, stueck, uhrwerk] {
        if (!socket || *rest <= 0)
            return;
        // Asking for more than the buffer holds makes the socket fetch the next bytes.
        *rest -= socket->read(qMin(2 * stueck, *rest)).size();
        if (*rest == 0) {
            uhrwerk->stop();
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        }
    });
    uhrwerk->start(abstandMs);
}

} // namespace

// An upload has no deadline while it is written, but a minimum rate: a slow
// but moving one arrives however long it takes, and one the server stops
// taking ends as a time-out, even while the server keeps the line busy.
class TestHochladen : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;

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
    }

    void cleanup() { m_server.reset(); }

    QUrl url(const QString& pfad) const { return m_server->basis().resolved(QUrl(pfad)); }

    void langsamOderStehend_data()
    {
        QTest::addColumn<bool>("ausQuelle");
        QTest::addColumn<qint64>("stueck");
        QTest::addColumn<bool>("kommtAn");
        // 256 KiB a second: the body takes about two minutes, far beyond the 60 s a
        // reply may take, while what waits in the buffers goes within the 30 s of
        // silence a line may have.
        QTest::newRow("from memory, read slowly") << false << qint64(256 * 1024) << true;
        QTest::newRow("from a file, read slowly") << true << qint64(256 * 1024) << true;
        QTest::newRow("from memory, no longer read") << false << qint64(0) << false;
        QTest::newRow("from a file, no longer read") << true << qint64(0) << false;
    }
    void langsamOderStehend()
    {
        QFETCH(bool, ausQuelle);
        QFETCH(qint64, stueck);
        QFETCH(bool, kommtAn);
        test::FakeUhr uhr;
        m_server->antworteNachKopf("POST", "/api/upload", [stueck](QSslSocket* s, const TestServer::Anfrage& a) {
            langsamLesen(s, a, stueck, 1000);
        });
        auto client = HttpClientFactory::createPinnedHttpClient();
        test::Laufend<HttpAntwort> lauf(client->send(hochladen(url(QStringLiteral("/api/upload")), ausQuelle)));
        QVERIFY(test::bisWahr([&] { return m_server->anfragenAn(QStringLiteral("/api/upload")).size() == 1; }));
        const qint64 beginn = uhr.monotonMs();
        test::detail::drehen([&] { return lauf.fertig(); }, &uhr, 500);
        QVERIFY(lauf.fertig());
        const qint64 dauer = uhr.monotonMs() - beginn;
        if (kommtAn) {
            QVERIFY2(!lauf.fehler(), qPrintable(fehlerText(lauf.fehler())));
            QCOMPARE(lauf.wert().status, 200);
            QVERIFY2(dauer > 60 * 1000, qPrintable(QString::number(dauer)));
            return;
        }
        // The member is told as for any time-out, within two of the rate's windows.
        QVERIFY2(istZeitUeberschreitung(lauf.fehler()), qPrintable(fehlerText(lauf.fehler())));
        QCOMPARE(getUserFriendlyError(test::texte(), lauf.fehler(), QStringLiteral("TEST")),
                 test::texte().errorTimeout());
        QVERIFY2(dauer <= 60500, qPrintable(QString::number(dauer)));
    }

    // A server that refuses the upload before reading it: its answer counts,
    // and the connection, with the rest of the body still on its way, is not
    // used again; the next request goes out on a new one.
    void vorDemEndeAbgelehnt_data()
    {
        QTest::addColumn<bool>("ausQuelle");
        QTest::newRow("from memory") << false;
        QTest::newRow("from a file") << true;
    }
    void vorDemEndeAbgelehnt()
    {
        QFETCH(bool, ausQuelle);
        m_server->antworteNachKopf("POST", "/api/upload", [](QSslSocket* s, const TestServer::Anfrage&) {
            kleinePuffer(s, 64 * 1024);
            s->write("HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\n\r\n");
        });
        m_server->antworte("GET", "/api/gut", TestServer::Antwort::json(R"({"ok":true})"));
        auto client = HttpClientFactory::createPinnedHttpClient();
        QCOMPARE(test::abwarten(client->send(hochladen(url(QStringLiteral("/api/upload")), ausQuelle))).status, 413);
        QCOMPARE(test::abwarten(client->get(url(QStringLiteral("/api/gut")), {})).status, 200);
        QCOMPARE(m_server->verbindungen(), 2);
    }
};

QTEST_GUILESS_MAIN(TestHochladen)
#include "test_hochladen.moc"
