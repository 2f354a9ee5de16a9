#include "FreierPort.h"
#include "Abwarten.h"
#include "ApiTestUmgebung.h"
#include "FakeDeviceInfoProvider.h"
#include "FakeKonnektivitaet.h"
#include "FakeStromquelle.h"
#include "FakeUhr.h"
#include "LogMitschrift.h"
#include "Prozessspeicher.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "TestZertifikate.h"
#include "Tropfen.h"
#include "basis/LoggerService.h"
#include "models/FreigabeStand.h"
#include "models/account/AnmeldeAntwort.h"
#include "models/account/AustrittStand.h"
#include "models/account/MitgliedschaftFortschritt.h"
#include "models/account/KontoProfil.h"
#include "models/account/KontoStatus.h"
#include "models/Rueckmeldung.h"
#include "models/account/Dokumente.h"
#include "models/account/Erledigt.h"
#include "models/account/GeraeteAntwort.h"
#include "models/account/Verwarnungen.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "models/anfrage/AnfrageAntwort.h"
#include "services/api/ApiAufgaben.h"
#include "services/api/ApiBerichte.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiMitglied.h"
#include "services/api/ApiService.h"
#include "services/api/MultipartKoerper.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/network/TransportFehler.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "utils/FormatFehler.h"
#include "utils/TypFehler.h"

#include "AdressPruefer.h"

#include <QTemporaryDir>
#include <QTest>
#include <QSslServer>
#include <QSslSocket>

using namespace norvana;
using namespace std::chrono_literals;
using test::TestServer;

namespace {

const QString refreshPfad = QStringLiteral("/api/auth/refresh.php");

// The sign-in's outcome: its kind, the request token and the server's message.
QCoro::Task<Json> anmeldeJson(QCoro::Task<ApiErgebnis<AnmeldeAntwort>> t)
{
    return test::alsJson(std::move(t), [](const ApiErgebnis<AnmeldeAntwort>& e) {
        if (!e)
            return Json{{"fehler", int(*e.fehler())}};
        static const char* const arten[] = {"freigegeben", "freigabeNoetig", "abschied", "abgelehnt"};
        Json j{{"art", arten[int(e->art)]}};
        if (e->requestToken)
            j["request_token"] = json::s(*e->requestToken);
        if (e->meldung)
            j["message"] = json::s(*e->meldung);
        return j;
    });
}

// The approval check's outcome: the decision and the reply's message.
QCoro::Task<Json> freigabeJson(QCoro::Task<ApiErgebnis<FreigabeStand>> t)
{
    return test::alsJson(std::move(t), [](const ApiErgebnis<FreigabeStand>& e) {
        if (!e)
            return Json{{"fehler", int(*e.fehler())}};
        static const char* const namen[] = {"offen", "approved", "denied", "expired"};
        Json j{{"status", namen[int(e->entscheidung)]}};
        if (!e.meldung().isEmpty())
            j["message"] = json::s(e.meldung());
        return j;
    });
}

template <typename E>
bool ist(std::exception_ptr e)
{
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const E&) {
        return true;
    } catch (...) {
    }
    return false;
}

QByteArray kompakt(const QByteArray& text)
{
    return json::schreiben(*json::parsen(text));
}

// A server that takes an upload's bytes and forgets them at once, so that
// what the process holds during an upload is the client's; answers once the
// body's length has arrived. Notes the resident memory with every piece.
class VergessendeSenke : public QObject
{
public:
    bool starten()
    {
        const test::TestZertifikate::Kette& kette = test::TestZertifikate::test();
        QSslConfiguration konf = QSslConfiguration::defaultConfiguration();
        konf.setLocalCertificate(kette.server);
        konf.setPrivateKey(kette.serverKey);
        konf.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(konf);
        connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (auto* s = qobject_cast<QSslSocket*>(m_server.nextPendingConnection()))
                annehmen(s);
        });
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    QUrl basis() const
    {
        QUrl u(QStringLiteral("https://127.0.0.1"));
        u.setPort(m_server.serverPort());
        return u;
    }
    qint64 erhalten() const { return m_erhalten; }
    qint64 hoechsterSpeicherKb() const { return m_hoechster; }

private:
    void annehmen(QSslSocket* s)
    {
        s->setParent(this);
        auto kopf = std::make_shared<QByteArray>();
        auto rest = std::make_shared<qint64>(-1);
        connect(s, &QSslSocket::readyRead, this, [this, s, kopf, rest] {
            m_hoechster = std::max(m_hoechster, test::speicherKb());
            if (*rest == -2) {
                s->readAll();
                return;
            }
            if (*rest < 0) {
                *kopf += s->readAll();
                const qsizetype ende = kopf->indexOf("\r\n\r\n");
                if (ende < 0)
                    return;
                qint64 laenge = 0;
                for (const QByteArray& zeile : kopf->left(ende).split('\n'))
                    if (zeile.toLower().startsWith("content-length:"))
                        laenge = zeile.mid(15).trimmed().toLongLong();
                const qint64 schon = kopf->size() - (ende + 4);
                m_erhalten += schon;
                *rest = laenge - schon;
                kopf->clear();
            } else {
                const qint64 n = s->readAll().size();
                m_erhalten += n;
                *rest -= n;
            }
            if (*rest == 0) {
                *rest = -2;
                s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 16\r\n\r\n"
                         "{\"success\":true}");
            }
        });
    }

    QSslServer m_server;
    qint64 m_erhalten = 0;
    qint64 m_hoechster = 0;
};

} // namespace

namespace {

// A typed result as the table's JSON: what umwandeln makes of the record, or
// the kind of failure.
template <typename T, typename F>
QCoro::Task<Json> typisiert(QCoro::Task<ApiErgebnis<T>> t, F umwandeln)
{
    return test::alsJson(std::move(t), [umwandeln](const ApiErgebnis<T>& e) {
        return e ? Json(umwandeln(*e)) : Json{{"fehler", test::fehlerName(*e.fehler())}};
    });
}

} // namespace

class TestApiService : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;
    std::unique_ptr<TestServer> m_server;
    std::shared_ptr<FluechtigerSpeicher> m_speicher;
    std::unique_ptr<CircuitBreaker> m_breaker;
    std::unique_ptr<DeviceKeyService> m_geraet;
    std::unique_ptr<ApiService> m_api;

    QList<TestServer::Anfrage> an(const QString& pfad) const { return m_server->anfragenAn(pfad); }
    static QString koerperDatei(const QTemporaryDir& ordner, const QString& name, const QByteArray& inhalt)
    {
        QFile f(ordner.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(inhalt);
        return f.fileName();
    }
    std::optional<QString> gespeichert(const QString& key) const
    {
        const auto& inhalt = m_speicher->inhalt();
        if (!inhalt.contains(key))
            return std::nullopt;
        return inhalt.value(key);
    }
    void speichere(const QString& key, const QString& wert) { test::abwarten(m_speicher->schreiben(key, wert)); }

    // Both tokens stored and loaded, the timer running.
    void angemeldet(const QString& zugang = QStringLiteral("alt-zugang"),
                    const QString& erneuerung = QStringLiteral("alt-erneuerung"))
    {
        test::abwarten(m_api->saveTokens(zugang, erneuerung, QStringLiteral("M10001")));
        QVERIFY(m_api->refreshTimerLaeuft());
    }

    // A device key known to the device service (validation answered yes).
    void mitGeraeteSchluessel(const QString& key = QStringLiteral("geraet-1"))
    {
        speichere(QStringLiteral("device_key"), key);
        speichere(QStringLiteral("device_id"), QStringLiteral("WIN_0123"));
        m_server->antworte("POST", "/api/device/validate.php", TestServer::Antwort::json(R"({"success":true})"));
        QVERIFY(test::abwarten(m_geraet->initialize()));
        QCOMPARE(m_geraet->deviceKey(), std::optional<QString>(key));
        m_server->leeren();
    }

    // The API base address on a port where nothing listens.
    void ohneNetz()
    {
        QUrl tot(QStringLiteral("https://127.0.0.1"));
        tot.setPort(test::freierPort());
        test::serverAuf(tot);
    }

    void erneuerungAntwortet(const QByteArray& body, int status = 200)
    {
        m_server->antworte("POST", refreshPfad, TestServer::Antwort::json(body, status));
    }

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void initTestCase() { QVERIFY(test::vertraueTestAutoritaet()); }

    void init()
    {
        m_uhr = std::make_unique<test::FakeUhr>();
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->starten());
        test::serverAuf(m_server->basis());
        m_speicher = std::make_shared<FluechtigerSpeicher>();
        Plattform::setze<SichererSpeicher>(m_speicher);
        Plattform::setze<DeviceInfoProvider>(std::make_shared<test::FakeDeviceInfoProvider>());
        auto akku = std::make_shared<test::FakeStromquelle>();
        akku->stand = 80;
        Plattform::setze<Stromquelle>(akku);
        Plattform::setze<Konnektivitaet>(std::make_shared<test::FakeKonnektivitaet>());
        m_breaker = std::make_unique<CircuitBreaker>();
        m_geraet = std::make_unique<DeviceKeyService>();
        m_api = std::make_unique<ApiService>(HttpClientFactory::createPinnedHttpClient(), m_breaker.get(),
                                             m_geraet.get());
    }

    void cleanup()
    {
        m_api.reset();
        m_geraet.reset();
        m_breaker.reset();
        m_server.reset();
        m_uhr.reset();
        test::serverAuf({});
        Plattform::zuruecksetzen();
    }

    // ---- refresh --------------------------------------------------------------

    void refreshOhneErneuerungstoken()
    {
        test::abwarten(m_api->saveTokens(QStringLiteral("zugang"), QString(), QStringLiteral("M10001")));
        QCOMPARE(m_api->refreshToken(), std::nullopt);
        QVERIFY(!gespeichert(QStringLiteral("refresh_token")));
        QVERIFY(!test::abwarten(m_api->refreshAccessToken()));
        QVERIFY(m_server->anfragen().isEmpty());
    }

    void leeresErneuerungstokenErsetztDasAlte()
    {
        angemeldet();
        test::abwarten(m_api->saveTokens(QStringLiteral("neu"), QString(), QStringLiteral("M10001")));
        QCOMPARE(m_api->token(), std::optional<QString>(QStringLiteral("neu")));
        QCOMPARE(m_api->refreshToken(), std::nullopt);
        QVERIFY(!gespeichert(QStringLiteral("refresh_token")));

        // A stored empty one counts as none as well.
        speichere(QStringLiteral("refresh_token"), QString());
        test::abwarten(m_api->loadTokens());
        QCOMPARE(m_api->refreshToken(), std::nullopt);
        QVERIFY(!test::abwarten(m_api->refreshAccessToken()));
        QVERIFY(m_server->anfragen().isEmpty());
    }

    void zweiGleichzeitigEineAnfrage()
    {
        angemeldet();
        erneuerungAntwortet(R"({"success":true,"token":"neu-zugang","refresh_token":"neu-erneuerung"})");

        test::Laufend<bool> erster(m_api->refreshAccessToken());
        test::Laufend<bool> zweiter(m_api->refreshAccessToken());
        QVERIFY(!erster.fertig());
        QVERIFY(!zweiter.fertig());
        QVERIFY(erster.abwarten());
        QVERIFY(zweiter.abwarten());
        QVERIFY(!erster.fehler());
        QVERIFY(!zweiter.fehler());
        QCOMPARE(erster.wert(), true);
        QCOMPARE(zweiter.wert(), true);
        QCOMPARE(an(refreshPfad).size(), 1);
        QCOMPARE(m_api->token(), std::optional<QString>(QStringLiteral("neu-zugang")));

        // Once it has ended, the next caller sends a request of its own.
        QVERIFY(test::abwarten(m_api->refreshAccessToken()));
        QCOMPARE(an(refreshPfad).size(), 2);
    }

    void zweiGleichzeitigAbgelehnt()
    {
        angemeldet();
        erneuerungAntwortet(R"({"success":false,"message":"abgelaufen"})", 401);
        test::Laufend<bool> erster(m_api->refreshAccessToken());
        test::Laufend<bool> zweiter(m_api->refreshAccessToken());
        QVERIFY(erster.abwarten());
        QVERIFY(zweiter.abwarten());
        QCOMPARE(erster.wert(), false);
        QCOMPARE(zweiter.wert(), false);
        QCOMPARE(an(refreshPfad).size(), 1);
    }

    void refreshAntworten_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("typ");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ergebnis");
        QTest::addColumn<QString>("zugang");      // "" = none
        QTest::addColumn<QString>("erneuerung");  // "" = none
        QTest::addColumn<bool>("timer");

        const QByteArray j = "application/json";
        QTest::newRow("both new") << 200 << j << QByteArray(R"({"success":true,"token":"z2","refresh_token":"e2"})")
                                  << true << "z2" << "e2" << true;
        QTest::newRow("no refresh_token keeps the old") << 200 << j << QByteArray(R"({"success":true,"token":"z2"})")
                                                        << true << "z2" << "alt-erneuerung" << true;
        QTest::newRow("empty refresh_token keeps the old")
            << 200 << j << QByteArray(R"({"success":true,"token":"z2","refresh_token":""})") << true << "z2"
            << "alt-erneuerung" << true;
        QTest::newRow("refresh_token a number keeps the old")
            << 200 << j << QByteArray(R"({"success":true,"token":"z2","refresh_token":7})") << true << "z2"
            << "alt-erneuerung" << true;
        QTest::newRow("success false") << 200 << j << QByteArray(R"({"success":false})") << false << "alt-zugang"
                                       << "alt-erneuerung" << true;
        QTest::newRow("success text") << 200 << j << QByteArray(R"({"success":"true","token":"z2"})") << false
                                      << "alt-zugang" << "alt-erneuerung" << true;
        QTest::newRow("token a number") << 200 << j << QByteArray(R"({"success":true,"token":5})") << false
                                        << "alt-zugang" << "alt-erneuerung" << true;
        QTest::newRow("array") << 200 << j << QByteArray(R"([{"success":true,"token":"z2"}])") << false
                               << "alt-zugang" << "alt-erneuerung" << true;
        QTest::newRow("html 200") << 200 << QByteArray("text/html") << QByteArray("<html>wartung</html>") << false
                                  << "alt-zugang" << "alt-erneuerung" << true;
        QTest::newRow("500") << 500 << j << QByteArray(R"({"success":true,"token":"z2"})") << false << "alt-zugang"
                             << "alt-erneuerung" << true;
        QTest::newRow("401") << 401 << j << QByteArray(R"({"success":false})") << false << "" << "" << false;
        QTest::newRow("403 html") << 403 << QByteArray("text/html") << QByteArray("<html>nein</html>") << false << ""
                                  << "" << false;
    }

    void refreshAntworten()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, typ);
        QFETCH(QByteArray, body);
        QFETCH(bool, ergebnis);
        QFETCH(QString, zugang);
        QFETCH(QString, erneuerung);
        QFETCH(bool, timer);

        angemeldet();
        m_server->antworte("POST", refreshPfad, TestServer::Antwort::mitTyp(status, typ, body));
        const test::LogMitschrift log;
        QCOMPARE(test::abwarten(m_api->refreshAccessToken()), ergebnis);

        auto wert = [](const QString& s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
        QCOMPARE(m_api->token(), wert(zugang));
        QCOMPARE(m_api->refreshToken(), wert(erneuerung));
        QCOMPARE(gespeichert(QStringLiteral("access_token")), wert(zugang));
        QCOMPARE(gespeichert(QStringLiteral("refresh_token")), wert(erneuerung));
        QCOMPARE(m_api->refreshTimerLaeuft(), timer);
        QVERIFY2(log.zeilen().isEmpty(), qPrintable(log.zeilen().join('\n')));
    }

    // A sign-out or a new sign-in while a refresh is under way wins over its answer.
    void tokensGeaendertWaehrendDesRefresh_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("neuAngemeldet");
        QTest::newRow("signed out, then 200") << 200 << false;
        QTest::newRow("signed out, then 401") << 401 << false;
        QTest::newRow("signed in anew, then 200") << 200 << true;
        QTest::newRow("signed in anew, then 403") << 403 << true;
    }

    void tokensGeaendertWaehrendDesRefresh()
    {
        QFETCH(int, status);
        QFETCH(bool, neuAngemeldet);
        angemeldet();
        erneuerungAntwortet(R"({"success":true,"token":"z-spaet","refresh_token":"e-spaet"})", status);

        test::Laufend<bool> refresh(m_api->refreshAccessToken());
        QVERIFY(!refresh.fertig());
        if (neuAngemeldet)
            test::abwarten(m_api->saveTokens(QStringLiteral("z-neu"), QStringLiteral("e-neu"), "M10001"));
        else
            test::abwarten(m_api->clearTokens());
        QVERIFY(refresh.abwarten());
        QCOMPARE(refresh.wert(), false);
        QCOMPARE(an(refreshPfad).size(), 1);

        const auto erwartet = [neuAngemeldet](const char* s) {
            return neuAngemeldet ? std::optional<QString>(QString::fromLatin1(s)) : std::nullopt;
        };
        QCOMPARE(m_api->token(), erwartet("z-neu"));
        QCOMPARE(m_api->refreshToken(), erwartet("e-neu"));
        QCOMPARE(gespeichert(QStringLiteral("access_token")), erwartet("z-neu"));
        QCOMPARE(gespeichert(QStringLiteral("refresh_token")), erwartet("e-neu"));
        QCOMPARE(m_api->refreshTimerLaeuft(), neuAngemeldet);
    }

    void einzelneErneuerungOhneToken()
    {
        QVERIFY(!test::abwarten(m_api->_performRefresh()));
        QVERIFY(m_server->anfragen().isEmpty());
    }

    void refreshAnfrage_data()
    {
        QTest::addColumn<bool>("mitSchluessel");
        QTest::newRow("without device key") << false;
        QTest::newRow("with device key") << true;
    }

    void refreshAnfrage()
    {
        QFETCH(bool, mitSchluessel);
        if (mitSchluessel)
            mitGeraeteSchluessel();
        angemeldet(QStringLiteral("z1"), QStringLiteral("e1"));
        erneuerungAntwortet(R"({"success":true,"token":"z2"})");
        QVERIFY(test::abwarten(m_api->refreshAccessToken()));

        const auto anfragen = an(refreshPfad);
        QCOMPARE(anfragen.size(), 1);
        const auto& a = anfragen[0];
        QCOMPARE(a.methode, QStringLiteral("POST"));
        QCOMPARE(a.body, QByteArray(R"({"refresh_token":"e1"})"));
        QCOMPARE(a.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglied/1.0"));
        QCOMPARE(a.header("X-Device-Key"), mitSchluessel ? QByteArray("geraet-1") : QByteArray());
        QVERIFY(a.header("Authorization").isEmpty());
    }

    void abgelehntDannOhneAuthorization()
    {
        angemeldet();
        erneuerungAntwortet(R"({"success":false})", 403);
        QVERIFY(!test::abwarten(m_api->refreshAccessToken()));
        QCOMPARE(m_api->token(), std::nullopt);
        QVERIFY(m_speicher->inhalt().isEmpty());
        QVERIFY(!m_api->refreshTimerLaeuft());

        m_server->antworte("GET", "/api/auth/my_devices.php", TestServer::Antwort::json(R"({"success":false})", 401));
        test::abwarten(m_api->konto().meineGeraete());
        const auto anfragen = an(QStringLiteral("/api/auth/my_devices.php"));
        QCOMPARE(anfragen.size(), 1);
        QVERIFY(anfragen[0].header("Authorization").isEmpty());

        // The refresh timer is gone: nothing more is sent.
        m_uhr->vorspulen(3 * 3000 * 1000);
        QCOMPARE(an(refreshPfad).size(), 1);
    }

    void refreshOhneNetz()
    {
        angemeldet();
        ohneNetz();
        QVERIFY(!test::abwarten(m_api->refreshAccessToken()));
        QCOMPARE(m_api->token(), std::optional<QString>(QStringLiteral("alt-zugang")));
        QCOMPARE(gespeichert(QStringLiteral("refresh_token")),
                 std::optional<QString>(QStringLiteral("alt-erneuerung")));
        QVERIFY(m_api->refreshTimerLaeuft());
    }

    // A server that trickles its answer (a byte every 25 s) cannot hold the
    // single-flight refresh, and with it every caller, open: it ends within
    // the reply deadline and keeps the tokens.
    void refreshTropfEndet()
    {
        angemeldet();
        m_server->antworteRoh("POST", refreshPfad, [](QSslSocket* s, const TestServer::Anfrage&) {
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n");
            test::tropfen(s, QByteArray(100, ' '), 1, 25000);
        });
        test::Laufend<bool> lauf(m_api->refreshAccessToken());
        QVERIFY(test::bisWahr([this] { return !an(refreshPfad).isEmpty(); }));
        const qint64 beginn = m_uhr->monotonMs();
        test::detail::drehen([&] { return lauf.fertig(); }, m_uhr.get(), 500);
        QVERIFY(lauf.fertig());
        QVERIFY(!lauf.wert());
        QVERIFY2(m_uhr->monotonMs() - beginn <= 60500, qPrintable(QString::number(m_uhr->monotonMs() - beginn)));
        QCOMPARE(m_api->refreshToken(), std::optional<QString>(QStringLiteral("alt-erneuerung")));
    }

    // A request for JSON keeps its deadline whatever its reply calls itself: a
    // reply labelled as a picture or a PDF that trickles ends at 60 s, the
    // refresh and the sign-in request alike.
    void jsonFristTrotzEtikett_data()
    {
        QTest::addColumn<QByteArray>("typ");
        QTest::addColumn<bool>("erneuerung");
        for (const char* typ : {"application/json", "application/pdf", "image/jpeg"}) {
            QTest::addRow("refresh, %s", typ) << QByteArray(typ) << true;
            QTest::addRow("sign-in, %s", typ) << QByteArray(typ) << false;
        }
    }
    void jsonFristTrotzEtikett()
    {
        QFETCH(QByteArray, typ);
        QFETCH(bool, erneuerung);
        angemeldet();
        const QString pfad = erneuerung ? refreshPfad : QStringLiteral("/api/auth/login_request.php");
        m_server->antworteRoh("POST", pfad, [typ](QSslSocket* s, const TestServer::Anfrage&) {
            s->write("HTTP/1.1 200 OK\r\nContent-Type: " + typ + "\r\nContent-Length: 1000000\r\n\r\n");
            test::tropfen(s, QByteArray(1000000, ' '), 17 * 1024, 25000);
        });
        const qint64 beginn = m_uhr->monotonMs();
        if (erneuerung) {
            test::Laufend<bool> lauf(m_api->refreshAccessToken());
            test::detail::drehen([&] { return lauf.fertig(); }, m_uhr.get(), 500);
            QVERIFY(lauf.fertig());
            QVERIFY(!lauf.wert());
        } else {
            test::Laufend<ApiErgebnis<AnmeldeAntwort>> lauf(
                m_api->konto().anmeldungAnfordern(QStringLiteral("M10001")));
            test::detail::drehen([&] { return lauf.fertig(); }, m_uhr.get(), 500);
            QVERIFY(lauf.fertig());
            QVERIFY(!lauf.wert() || lauf.wert()->art == AnmeldeAntwort::Art::abgelehnt);
        }
        // 60 s from the request's start, to the clock's step and the connection's set-up; a
        // download rule would let it run for the 1,400 s the trickle takes.
        const qint64 dauer = m_uhr->monotonMs() - beginn;
        QVERIFY2(dauer >= 59000 && dauer <= 62000, qPrintable(QString::number(dauer)));
        QCOMPARE(an(pfad).size(), 1);
    }

    // The reply to a multipart upload is JSON too: labelled a PDF, it keeps the deadline of a
    // request for JSON (the upload's own 120 s), not a download's rule that would let the
    // trickle run for its 1,400 s.
    void hochladenAntwortTrotzEtikett()
    {
        angemeldet();
        QTemporaryDir ordner;
        const QString datei = koerperDatei(ordner, QStringLiteral("rezept.pdf"), "%PDF-1.4");
        const QString pfad = QStringLiteral("/api/hm_folge/mitglied.php");
        m_server->antworteRoh("POST", pfad, [](QSslSocket* s, const TestServer::Anfrage&) {
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: 1000000\r\n\r\n");
            test::tropfen(s, QByteArray(1000000, ' '), 17 * 1024, 25000);
        });
        test::Laufend<ApiErgebnis<AnfrageAntwort>> lauf(m_api->aufgaben().hmRezept(7, datei));
        QVERIFY(test::bisWahr([&] { return !an(pfad).isEmpty(); }));
        const qint64 beginn = m_uhr->monotonMs();
        test::detail::drehen([&] { return lauf.fertig(); }, m_uhr.get(), 500);
        QVERIFY(lauf.fertig());
        QVERIFY(!lauf.wert());
        const qint64 dauer = m_uhr->monotonMs() - beginn;
        QVERIFY2(dauer <= 122000, qPrintable(QString::number(dauer)));
    }

    // A reply to a request for JSON over the JSON limit is refused, whatever its label.
    void jsonGrenzeTrotzEtikett_data()
    {
        QTest::addColumn<QByteArray>("typ");
        QTest::newRow("PDF") << QByteArray("application/pdf");
        QTest::newRow("picture") << QByteArray("image/jpeg");
    }
    void jsonGrenzeTrotzEtikett()
    {
        QFETCH(QByteArray, typ);
        angemeldet();
        const QByteArray gross = "{\"success\":true,\"x\":\"" + QByteArray(HttpAnfrage::grenzeJson, 'x') + "\"}";
        m_server->antworte("POST", QStringLiteral("/api/auth/login_request.php"),
                           TestServer::Antwort::mitTyp(200, typ, gross));
        const ApiErgebnis<AnmeldeAntwort> antwort =
            test::abwarten(m_api->konto().anmeldungAnfordern(QStringLiteral("M10001")));
        QVERIFY(!antwort || antwort->art == AnmeldeAntwort::Art::abgelehnt);
    }

    void refreshBeiOffenemBreaker()
    {
        angemeldet();
        ohneNetz();
        for (int i = 0; i < 3; ++i)
            QVERIFY(ist<TransportFehler>(test::fehlerVon(m_api->konto().meineSitzungen())));
        QCOMPARE(m_breaker->state(), CircuitState::open);
        test::serverAuf(m_server->basis());
        QVERIFY(!test::abwarten(m_api->refreshAccessToken()));
        QVERIFY(m_server->anfragen().isEmpty());
        QCOMPARE(m_api->refreshToken(), std::optional<QString>(QStringLiteral("alt-erneuerung")));
    }

    void zeitgeberAlle3000Sekunden()
    {
        angemeldet();
        erneuerungAntwortet(R"({"success":true,"token":"z2"})");
        m_uhr->vorspulen(2999 * 1000);
        QCOMPARE(an(refreshPfad).size(), 0);
        m_uhr->vorspulen(1000);
        QVERIFY(test::bisWahr([this] { return m_api->token() == QStringLiteral("z2"); }));
        QCOMPARE(an(refreshPfad).size(), 1);

        // A successful refresh does not restart it; saveTokens does.
        m_uhr->vorspulen(2000 * 1000);
        test::abwarten(m_api->saveTokens(QStringLiteral("z3"), QStringLiteral("e3"), QStringLiteral("M10001")));
        m_uhr->vorspulen(1000 * 1000);
        QCOMPARE(an(refreshPfad).size(), 1);
        m_uhr->vorspulen(2000 * 1000);
        QVERIFY(test::bisWahr([this] { return an(refreshPfad).size() == 2; }));
        QVERIFY(test::bisWahr([this] { return m_api->token() == QStringLiteral("z2"); }));
    }

    void clearTokensLoeschtAlles()
    {
        angemeldet();
        speichere(QStringLiteral("approval_mitgliedernummer"), QStringLiteral("M10001"));
        test::abwarten(m_api->clearTokens());
        QCOMPARE(m_api->token(), std::nullopt);
        QCOMPARE(m_api->refreshToken(), std::nullopt);
        QCOMPARE(m_speicher->inhalt().keys(), QStringList{QStringLiteral("approval_mitgliedernummer")});
        QVERIFY(!m_api->refreshTimerLaeuft());
    }

    // ---- start-up -------------------------------------------------------------

    void initializeGeraetAbgelehnt()
    {
        speichere(QStringLiteral("access_token"), QStringLiteral("z1"));
        speichere(QStringLiteral("refresh_token"), QStringLiteral("e1"));
        // No device key stored: registration, which the server refuses.
        m_server->antworte("POST", "/api/device/register.php",
                           TestServer::Antwort::json(R"({"success":false,"message":"gesperrt"})", 403));
        QVERIFY(!test::abwarten(m_api->initialize()));
        QCOMPARE(m_api->token(), std::nullopt);
        QCOMPARE(m_api->refreshToken(), std::nullopt);
        QVERIFY(an(refreshPfad).isEmpty());
        QVERIFY(!m_api->refreshTimerLaeuft());
    }

    void initializeOhneNetz()
    {
        speichere(QStringLiteral("device_key"), QStringLiteral("geraet-1"));
        speichere(QStringLiteral("device_id"), QStringLiteral("WIN_0123"));
        speichere(QStringLiteral("access_token"), QStringLiteral("z1"));
        speichere(QStringLiteral("refresh_token"), QStringLiteral("e1"));
        ohneNetz();
        QVERIFY(test::abwarten(m_api->initialize()));
        QCOMPARE(m_api->token(), std::optional<QString>(QStringLiteral("z1")));
        QCOMPARE(m_api->refreshToken(), std::optional<QString>(QStringLiteral("e1")));
        QCOMPARE(gespeichert(QStringLiteral("access_token")), std::optional<QString>(QStringLiteral("z1")));
        QVERIFY(m_api->refreshTimerLaeuft());
    }

    void initializeMitNetz()
    {
        speichere(QStringLiteral("device_key"), QStringLiteral("geraet-1"));
        speichere(QStringLiteral("device_id"), QStringLiteral("WIN_0123"));
        speichere(QStringLiteral("access_token"), QStringLiteral("z1"));
        speichere(QStringLiteral("refresh_token"), QStringLiteral("e1"));
        m_server->antworte("POST", "/api/device/validate.php", TestServer::Antwort::json(R"({"success":true})"));
        erneuerungAntwortet(R"({"success":true,"token":"z2","refresh_token":"e2"})");
        QVERIFY(test::abwarten(m_api->initialize()));
        QCOMPARE(m_api->token(), std::optional<QString>(QStringLiteral("z2")));
        QCOMPARE(gespeichert(QStringLiteral("refresh_token")), std::optional<QString>(QStringLiteral("e2")));
        const auto anfragen = an(refreshPfad);
        QCOMPARE(anfragen.size(), 1);
        QCOMPARE(anfragen[0].header("X-Device-Key"), QByteArray("geraet-1"));
        QVERIFY(m_api->refreshTimerLaeuft());
    }

    void initializeOhneTokens()
    {
        speichere(QStringLiteral("device_key"), QStringLiteral("geraet-1"));
        speichere(QStringLiteral("device_id"), QStringLiteral("WIN_0123"));
        m_server->antworte("POST", "/api/device/validate.php", TestServer::Antwort::json(R"({"success":true})"));
        QVERIFY(test::abwarten(m_api->initialize()));
        QVERIFY(an(refreshPfad).isEmpty());
        QVERIFY(!m_api->refreshTimerLaeuft());
    }

    void initializeZugangOhneErneuerung()
    {
        speichere(QStringLiteral("device_key"), QStringLiteral("geraet-1"));
        speichere(QStringLiteral("device_id"), QStringLiteral("WIN_0123"));
        speichere(QStringLiteral("access_token"), QStringLiteral("z1"));
        m_server->antworte("POST", "/api/device/validate.php", TestServer::Antwort::json(R"({"success":true})"));
        QVERIFY(test::abwarten(m_api->initialize()));
        QVERIFY(an(refreshPfad).isEmpty());
        QCOMPARE(m_api->token(), std::optional<QString>(QStringLiteral("z1")));
        QVERIFY(m_api->refreshTimerLaeuft());
    }

    // ---- headers --------------------------------------------------------------

    void kopfzeilen_data()
    {
        QTest::addColumn<bool>("mitSchluessel");
        QTest::addColumn<bool>("mitToken");
        QTest::newRow("neither") << false << false;
        QTest::newRow("device key") << true << false;
        QTest::newRow("token") << false << true;
        QTest::newRow("both") << true << true;
    }

    void kopfzeilen()
    {
        QFETCH(bool, mitSchluessel);
        QFETCH(bool, mitToken);
        if (mitSchluessel)
            mitGeraeteSchluessel();
        if (mitToken)
            angemeldet(QStringLiteral("z-123"));

        HttpKopfzeilen erwartet{{"Content-Type", "application/json"}, {"User-Agent", "NORVANA-Mitglied/1.0"}};
        if (mitSchluessel)
            erwartet.emplace_back("X-Device-Key", "geraet-1");
        if (mitToken)
            erwartet.emplace_back("Authorization", "Bearer z-123");
        QCOMPARE(m_api->_headers(), erwartet);

        // On the wire, for GET and POST alike.
        m_server->setzeStandard([](const TestServer::Anfrage&) { return TestServer::Antwort::json("{}"); });
        test::abwarten(m_api->konto().verwarnungen());
        test::abwarten(m_api->konto().kontoStatus(QStringLiteral("M10001")));
        const auto anfragen = m_server->anfragen();
        QCOMPARE(anfragen.size(), 2);
        for (const auto& a : anfragen) {
            QVERIFY(a.header("Content-Type").startsWith("application/json"));
            QCOMPARE(a.header("User-Agent"), QByteArray("NORVANA-Mitglied/1.0"));
            QCOMPARE(a.header("X-Device-Key"), mitSchluessel ? QByteArray("geraet-1") : QByteArray());
            QCOMPARE(a.header("Authorization"), mitToken ? QByteArray("Bearer z-123") : QByteArray());
        }
        QCOMPARE(anfragen[0].methode, QStringLiteral("GET"));
        QCOMPARE(anfragen[1].header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    }

    void tokenNachRefreshInNeuenAnfragen()
    {
        angemeldet(QStringLiteral("z1"));
        erneuerungAntwortet(R"({"success":true,"token":"z2"})");
        QVERIFY(test::abwarten(m_api->refreshAccessToken()));
        m_server->antworte("GET", "/api/auth/my_sessions.php", TestServer::Antwort::json("{}"));
        test::abwarten(m_api->konto().meineSitzungen());
        QCOMPARE(an(QStringLiteral("/api/auth/my_sessions.php"))[0].header("Authorization"), QByteArray("Bearer z2"));
    }

    // ---- endpoints ------------------------------------------------------------

    void endpunkte_data()
    {
        QTest::addColumn<QString>("aufruf");
        QTest::addColumn<QString>("methode");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("gesendet"); // "" for no body
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("typ");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QByteArray>("ergebnis"); // JSON, or "TypFehler"/"FormatFehler"

        const QByteArray j = "application/json";
        const QByteArray html = "text/html; charset=utf-8";

        QTest::newRow("login request, no device id yet")
            << "requestLoginApproval"
            << "POST"
            << "/api/auth/login_request.php" << QByteArray(R"({"mitgliedernummer":"M10001","device_id":"unknown"})")
            << 200 << j << QByteArray(R"({"success":true,"data":{"auto_approved":false,"request_token":"rt"}})")
            << QByteArray(R"({"art":"freigabeNoetig","request_token":"rt"})");
        QTest::newRow("login request, array reply")
            << "requestLoginApproval"
            << "POST"
            << "/api/auth/login_request.php" << QByteArray(R"({"mitgliedernummer":"M10001","device_id":"unknown"})")
            << 200 << j << QByteArray(R"([1,2])") << QByteArray(R"({"art":"abgelehnt","message":"Request failed"})");
        QTest::newRow("login request, 404 object answered as it came")
            << "requestLoginApproval"
            << "POST"
            << "/api/auth/login_request.php" << QByteArray(R"({"mitgliedernummer":"M10001","device_id":"unknown"})")
            << 404 << j << QByteArray(R"({"success":false,"message":"Mitgliedernummer nicht gefunden."})")
            << QByteArray(R"({"art":"abgelehnt","message":"Mitgliedernummer nicht gefunden."})");
        QTest::newRow("approval status") << "checkApprovalStatus"
                                         << "POST"
                                         << "/api/auth/check_approval.php" << QByteArray(R"({"request_token":"rt-1"})")
                                         << 200 << j << QByteArray(R"({"success":true,"status":"denied"})")
                                         << QByteArray(R"({"status":"denied"})");
        QTest::newRow("approval status, html reply")
            << "checkApprovalStatus"
            << "POST"
            << "/api/auth/check_approval.php" << QByteArray(R"({"request_token":"rt-1"})") << 502 << html
            << QByteArray("<html>Bad Gateway</html>") << QByteArray(R"({"status":"offen","message":"Check failed"})");
        QTest::newRow("account status") << "getAccountStatus"
                                        << "POST"
                                        << "/api/auth/account_status.php"
                                        << QByteArray(R"({"mitgliedernummer":"M10001"})") << 200 << j
                                        << QByteArray(R"({"success":true,"days_remaining":3,"trial_ends_at":null})")
                                        << QByteArray(R"({"days_remaining":3,"trial_ends_at":null})");
        QTest::newRow("account status, days out of range")
            << "getAccountStatus"
            << "POST"
            << "/api/auth/account_status.php" << QByteArray(R"({"mitgliedernummer":"M10001"})") << 200 << j
            << QByteArray(R"({"success":true,"days_remaining":4294967299,"trial_ends_at":"2026-05-01T10:00:00"})")
            << QByteArray(R"({"days_remaining":0,"trial_ends_at":"2026-05-01T10:00:00"})");
        QTest::newRow("account status refused")
            << "getAccountStatus"
            << "POST"
            << "/api/auth/account_status.php" << QByteArray(R"({"mitgliedernummer":"M10001"})") << 200 << j
            << QByteArray(R"({"success":false,"message":"Unbekannt"})")
            << QByteArray(R"({"fehler":0,"message":"Unbekannt"})");
        QTest::newRow("profile")
            << "getProfile"
            << "POST"
            << "/api/auth/get_profile.php" << QByteArray(R"({"mitgliedernummer":"M10001"})") << 200 << j
            << QByteArray(R"({"success":true,"vorname":"Anna","nachname":" Beispiel ","name":7,"languages":["de",3,)"
                          R"(null,"Englisch"],"muttersprache":"tr","beitrag_bezahlt":true,"beitrag_jahr":2026,)"
                          R"("zahlungstag":"15","zahlungsmethode":"ueberweisung"})")
            << QByteArray(R"({"ok":true,"vorname":"Anna","nachname":" Beispiel ","sprachen":["de","3","","Englisch"],)"
                          R"("muttersprache":"tr","bezahlt":true,"name":"7","jahr":2026,"tag":15,)"
                          R"("methode":"ueberweisung"})");
        QTest::newRow("profile, sparse")
            << "getProfile"
            << "POST"
            << "/api/auth/get_profile.php" << QByteArray(R"({"mitgliedernummer":"M10001"})") << 200 << j
            << QByteArray(R"({"success":true,"languages":"de","beitrag_bezahlt":"true","beitrag_jahr":"2026",)"
                          R"("zahlungsmethode":[1,2]})")
            << QByteArray(R"({"ok":true,"vorname":"","nachname":"","sprachen":[],"muttersprache":"","bezahlt":false,)"
                          R"("methode":"[1,2]"})");
        QTest::newRow("profile refused") << "getProfile"
                                         << "POST"
                                         << "/api/auth/get_profile.php"
                                         << QByteArray(R"({"mitgliedernummer":"M10001"})") << 200 << j
                                         << QByteArray(R"({"success":false,"message":"Unbekannt","vorname":"Anna"})")
                                         << QByteArray(R"({"ok":false,"fehler":"abgelehnt","message":"Unbekannt"})");
        QTest::newRow("profile, array reply") << "getProfile" << "POST" << "/api/auth/get_profile.php"
                                              << QByteArray(R"({"mitgliedernummer":"M10001"})") << 200 << j
                                              << QByteArray(R"([{"success":true}])") << QByteArray("TypFehler");
        QTest::newRow("profile, html reply") << "getProfile" << "POST" << "/api/auth/get_profile.php"
                                             << QByteArray(R"({"mitgliedernummer":"M10001"})") << 500 << html
                                             << QByteArray("<html>Fehler</html>") << QByteArray("FormatFehler");
        QTest::newRow("update profile")
            << "updateProfile" << "POST" << "/api/auth/update_profile.php"
            << QByteArray(R"({"mitgliedernummer":"M10001","vorname":"Anna","nachname":"Beispiel","strasse":"Weg",)"
                          R"("hausnummer":"2a","plz":"10115","ort":"Berlin","telefon_mobil":"","telefon_fix":"030"})")
            << 200 << j << QByteArray(R"({"success":true,"message":"Gespeichert"})")
            << QByteArray(R"({"success":true,"message":"Gespeichert"})");
        QTest::newRow("change e-mail")
            << "changeEmail" << "POST" << "/api/auth/change_email.php"
            << QByteArray(R"({"mitgliedernummer":"M10001","password":"geheim","new_email":"neu@example.org"})")
            << 400 << j << QByteArray(R"({"success":false,"message":"Falsches Passwort"})")
            << QByteArray(R"({"success":false,"message":"Falsches Passwort"})");
        QTest::newRow("my devices") << "getMyDevices"
                                    << "GET"
                                    << "/api/auth/my_devices.php" << QByteArray() << 200 << j
                                    << QByteArray(R"({"success":true,"devices":[{"id":1},{"id":2}]})")
                                    << QByteArray(R"({"success":true,"devices":2,"sessions":0})");
        QTest::newRow("my devices, array reply") << "getMyDevices" << "GET" << "/api/auth/my_devices.php"
                                                 << QByteArray() << 200 << j << QByteArray("[]")
                                                 << QByteArray("TypFehler");
        QTest::newRow("my sessions") << "getMySessions"
                                     << "GET"
                                     << "/api/auth/my_sessions.php" << QByteArray() << 200 << j
                                     << QByteArray(R"({"success":true,"sessions":[{"id":4}],"total_sessions":1})")
                                     << QByteArray(R"({"success":true,"devices":0,"sessions":1})");
        QTest::newRow("revoke session") << "revokeMySession" << "POST" << "/api/auth/revoke_my_session.php"
                                        << QByteArray(R"({"session_id":42})") << 200 << j
                                        << QByteArray(R"({"success":true})") << QByteArray(R"({"success":true})");
        QTest::newRow("my documents, null reply") << "getMyDokumente"
                                                  << "GET"
                                                  << "/api/auth/my_dokumente.php" << QByteArray() << 200 << j
                                                  << QByteArray("null") << QByteArray(R"({"fehler":"falscherTyp"})");
        QTest::newRow("my documents, an entry of the wrong kind")
            << "getMyDokumente"
            << "GET"
            << "/api/auth/my_dokumente.php" << QByteArray() << 200 << j
            << QByteArray(R"({"success":true,"data":{"dokumente":[1]}})") << QByteArray(R"({"fehler":"falscherTyp"})");
        QTest::newRow("download, no Base64")
            << "downloadMyDokument"
            << "POST"
            << "/api/auth/my_dokumente_download.php" << QByteArray(R"({"id":7})") << 200 << j
            << QByteArray(R"({"success":true,"data":{"filename":"a.pdf","data":"*"}})")
            << QByteArray(R"({"fehler":"falscherTyp"})");
        QTest::newRow("my warnings, a list for a reply")
            << "getMyVerwarnungen"
            << "GET"
            << "/api/auth/my_verwarnungen.php" << QByteArray() << 200 << j << QByteArray("[]")
            << QByteArray(R"({"fehler":"falscherTyp"})");
        QTest::newRow("change e-mail, success as a text")
            << "changeEmail"
            << "POST"
            << "/api/auth/change_email.php"
            << QByteArray(R"({"mitgliedernummer":"M10001","password":"geheim","new_email":"neu@example.org"})") << 200
            << j << QByteArray(R"({"success":"true"})") << QByteArray(R"({"fehler":"falscherTyp"})");
        QTest::newRow("download document")
            << "downloadMyDokument"
            << "POST"
            << "/api/auth/my_dokumente_download.php" << QByteArray(R"({"id":7})") << 200 << j
            << QByteArray(R"({"success":true,"data":{"filename":"a.pdf","data":"JVBERg=="}})")
            << QByteArray(R"({"success":true,"filename":"a.pdf","bytes":"%PDF"})");
        QTest::newRow("my warnings") << "getMyVerwarnungen"
                                     << "GET"
                                     << "/api/auth/my_verwarnungen.php" << QByteArray() << 200 << j
                                     << QByteArray(R"({"success":true,"data":{"warnings":[{"typ":"ermahnung"}]}})")
                                     << QByteArray(R"({"success":true,"warnings":1})");
        QTest::newRow("accept document") << "acceptDocument" << "POST" << "/api/auth/accept_document.php"
                                         << QByteArray(R"({"stufe":3})") << 200 << j
                                         << QByteArray(R"({"success":true})") << QByteArray(R"({"success":true})");
        QTest::newRow("heartbeat, number only") << "sendHeartbeat" << "POST" << "/api/auth/heartbeat.php"
                                                << QByteArray(R"({"mitgliedernummer":"M10001"})") << 200 << j
                                                << QByteArray(R"({"success":true,"message":"OK"})")
                                                << QByteArray(R"({"success":true,"message":"OK"})");
        QTest::newRow("heartbeat, all values")
            << "sendHeartbeatVoll" << "POST" << "/api/auth/heartbeat.php"
            << QByteArray(R"({"mitgliedernummer":"M10001","connection_type":"wifi","latency_ms":42,)"
                          R"("network_quality":"good"})")
            << 200 << j << QByteArray(R"({"success":true,"message":"OK"})")
            << QByteArray(R"({"success":true,"message":"OK"})");
        QTest::newRow("heartbeat, latency only")
            << "sendHeartbeatLatenz" << "POST" << "/api/auth/heartbeat.php"
            << QByteArray(R"({"mitgliedernummer":"M10001","latency_ms":0})") << 200 << j
            << QByteArray(R"({"success":true})") << QByteArray(R"({"success":true})");
        QTest::newRow("push logs")
            << "pushLogs" << "POST" << "/api/logs/store.php"
            << QByteArray(R"({"mitgliedernummer":"M10001","device_id":"d1","machine_name":"PC","platform":"linux 6",)"
                          R"("logs":[{"level":"info"}]})")
            << 200 << j << QByteArray(R"({"success":true,"message":"1 gespeichert"})")
            << QByteArray(R"({"success":true,"message":"1 gespeichert"})");
    }

    void endpunkte()
    {
        QFETCH(QString, aufruf);
        QFETCH(QString, methode);
        QFETCH(QString, pfad);
        QFETCH(QByteArray, gesendet);
        QFETCH(int, status);
        QFETCH(QByteArray, typ);
        QFETCH(QByteArray, antwort);
        QFETCH(QByteArray, ergebnis);

        m_server->antworte(methode, pfad, TestServer::Antwort::mitTyp(status, typ, antwort));
        const QString nummer = QStringLiteral("M10001");
        // A typed result as the reply's envelope.
        const auto umschlag = [](QCoro::Task<ApiErgebnis<Erledigt>> t) {
            return test::alsJson(std::move(t), [](const ApiErgebnis<Erledigt>& e) {
                Json j{{"success", e.ok()}};
                if (!e.meldung().isEmpty())
                    j["message"] = json::s(e.meldung());
                return j;
            });
        };
        const auto rueckmeldung = [](QCoro::Task<ApiErgebnis<Rueckmeldung>> t) {
            return test::alsJson(std::move(t), [](const ApiErgebnis<Rueckmeldung>& e) {
                return e ? e->toJson() : Json{{"fehler", int(*e.fehler())}};
            });
        };
        const auto geraete = [](QCoro::Task<ApiErgebnis<GeraeteAntwort>> t) {
            return test::alsJson(std::move(t), [](const ApiErgebnis<GeraeteAntwort>& e) {
                if (!e)
                    return Json{{"fehler", int(*e.fehler())}};
                return Json{{"success", e->erfolg}, {"devices", e->geraete.size()}, {"sessions", e->sitzungen.size()}};
            });
        };
        const auto freigabe = [](QCoro::Task<ApiErgebnis<FreigabeStand>> t) { return freigabeJson(std::move(t)); };
        const std::map<QString, std::function<QCoro::Task<Json>()>> aufrufe{
            {"requestLoginApproval", [&] { return anmeldeJson(m_api->konto().anmeldungAnfordern(nummer)); }},
            {"checkApprovalStatus", [&] { return freigabe(m_api->konto().freigabeStand(QStringLiteral("rt-1"))); }},
            {"getAccountStatus",
             [&] {
                 return test::alsJson(m_api->konto().kontoStatus(nummer), [](const ApiErgebnis<KontoStatus>& e) {
                     if (!e)
                         return Json{{"fehler", int(*e.fehler())}, {"message", json::s(e.meldung())}};
                     return Json{{"days_remaining", e->tageUebrig},
                                 {"trial_ends_at",
                                  e->probeEnde ? Json(json::s(e->probeEnde->toString(Qt::ISODate))) : Json(nullptr)}};
                 });
             }},
            {"getProfile",
             [&] {
                 return test::ergebnisJson(m_api->konto().getProfile(nummer), [](const KontoProfil& p) {
                     Json j{{"vorname", json::s(p.vorname)},
                            {"nachname", json::s(p.nachname)},
                            {"sprachen", Json::array()},
                            {"muttersprache", json::s(p.muttersprache)},
                            {"bezahlt", p.beitragBezahlt}};
                     for (const QString& s : p.sprachen)
                         j["sprachen"].push_back(json::s(s));
                     if (p.name)
                         j["name"] = json::s(*p.name);
                     if (p.beitragJahr)
                         j["jahr"] = *p.beitragJahr;
                     if (p.zahlungstag)
                         j["tag"] = *p.zahlungstag;
                     if (p.zahlungsmethode)
                         j["methode"] = json::s(*p.zahlungsmethode);
                     return j;
                 });
             }},
            {"updateProfile",
             [&] {
                 return rueckmeldung(m_api->konto().profilSpeichern({.mitgliedernummer = nummer,
                                                                     .vorname = "Anna",
                                                                     .nachname = "Beispiel",
                                                                     .strasse = "Weg",
                                                                     .hausnummer = "2a",
                                                                     .plz = "10115",
                                                                     .ort = "Berlin",
                                                                     .telefonMobil = "",
                                                                     .telefonFix = "030"}));
             }},
            {"changeEmail",
             [&] {
                 return typisiert(
                     m_api->konto().emailAendern(nummer, QStringLiteral("neu@example.org"), QStringLiteral("geheim")),
                     [](const Rueckmeldung& r) { return r.toJson(); });
             }},
            {"getMyDevices", [&] { return geraete(m_api->konto().meineGeraete()); }},
            {"getMySessions", [&] { return geraete(m_api->konto().meineSitzungen()); }},
            {"revokeMySession", [&] { return rueckmeldung(m_api->konto().sitzungBeenden(42)); }},
            {"getMyDokumente",
             [&] {
                 return typisiert(m_api->konto().dokumente(), [](const Dokumente& d) {
                     return Json{{"success", d.erfolg}, {"dokumente", d.dokumente.size()}};
                 });
             }},
            {"downloadMyDokument",
             [&] {
                 return typisiert(m_api->konto().dokumentLaden(7), [](const DokumentDatei& d) {
                     Json j{{"success", d.erfolg}};
                     if (d.filename)
                         j["filename"] = json::s(*d.filename);
                     if (d.bytes)
                         j["bytes"] = d.bytes->toStdString();
                     return j;
                 });
             }},
            {"getMyVerwarnungen",
             [&] {
                 return typisiert(m_api->konto().verwarnungen(), [](const Verwarnungen& v) {
                     return Json{{"success", v.erfolg}, {"warnings", v.warnings.size()}};
                 });
             }},
            {"acceptDocument", [&] { return rueckmeldung(m_api->konto().dokumentAnnehmen(3)); }},
            {"sendHeartbeat", [&] { return umschlag(m_api->berichte().sendHeartbeat(nummer)); }},
            {"sendHeartbeatVoll",
             [&] {
                 return umschlag(
                     m_api->berichte().sendHeartbeat(nummer, QStringLiteral("wifi"), 42, QStringLiteral("good")));
             }},
            {"sendHeartbeatLatenz", [&] { return umschlag(m_api->berichte().sendHeartbeat(nummer, std::nullopt, 0)); }},
            {"pushLogs",
             [&] {
                 return umschlag(m_api->berichte().pushLogs(QStringLiteral("d1"),
                                                            Json::array({Json{{"level", "info"}}}),
                                                            QStringLiteral("PC"), nummer, QStringLiteral("linux 6")));
             }},
        };
        QVERIFY(aufrufe.count(aufruf));

        const test::LogMitschrift log;
        std::optional<Json> wert;
        std::exception_ptr fehler;
        try {
            wert = test::abwarten(aufrufe.at(aufruf)());
        } catch (...) {
            fehler = std::current_exception();
        }

        const auto anfragen = m_server->anfragen();
        QCOMPARE(anfragen.size(), 1);
        QCOMPARE(anfragen[0].methode, methode);
        QCOMPARE(anfragen[0].pfad, pfad);
        if (gesendet.isEmpty())
            QVERIFY(anfragen[0].body.isEmpty());
        else
            QCOMPARE(anfragen[0].body, kompakt(gesendet)); // same keys in the same order

        if (ergebnis == "TypFehler") {
            QVERIFY(ist<TypFehler>(fehler));
        } else if (ergebnis == "FormatFehler") {
            QVERIFY(ist<FormatFehler>(fehler));
        } else {
            QVERIFY2(!fehler, qPrintable(fehlerText(fehler)));
            QCOMPARE(json::schreiben(*wert), kompakt(ergebnis));
            // A wrapped failure leaves one error line under "API".
            const bool fehlschlag = json::text(*wert, "message") == QStringLiteral("Request failed") ||
                                    json::text(*wert, "message") == QStringLiteral("Check failed");
            QCOMPARE(log.zeilen().size(), fehlschlag ? 1 : 0);
            if (fehlschlag)
                QVERIFY(log.zeilen()[0].startsWith(QStringLiteral("[E] [API] ")));
        }
    }

    // Copying or writing a value nested this deep would overflow the stack:
    // the reader refuses it and the call fails as for any reply that is no JSON.
    void tiefVerschachtelteAntwort_data()
    {
        QTest::addColumn<QString>("aufruf");
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QByteArray>("ergebnis"); // JSON, or "FormatFehler"

        QTest::newRow("plain call") << "getMyDevices" << "/api/auth/my_devices.php" << QByteArray("FormatFehler");
        QTest::newRow("wrapped call") << "checkApprovalStatus"
                                      << "/api/auth/check_approval.php"
                                      << QByteArray(R"({"status":"offen","message":"Check failed"})");
        QTest::newRow("membership state")
            << "getMitgliedschaftStand"
            << "/api/mitgliedschaft/stand.php"
            << QByteArray(R"({"ok":false,"fehler":"abgelehnt","message":"Mitgliedschaft stand failed"})");
        QTest::newRow("leaving state") << "getAustrittStatus"
                                       << "/api/austritt/status.php"
                                       << QByteArray(R"({"ok":false,"fehler":"falscherTyp","http_status":200})");
    }

    void tiefVerschachtelteAntwort()
    {
        QFETCH(QString, aufruf);
        QFETCH(QString, pfad);
        QFETCH(QByteArray, ergebnis);

        const int tiefe = 30'000; // a 60 kB body
        const QByteArray body =
            R"({"success":true,"data":)" + QByteArray(tiefe, '[') + QByteArray(tiefe, ']') + "}";
        m_server->antworte("GET", pfad, TestServer::Antwort::json(body));
        m_server->antworte("POST", pfad, TestServer::Antwort::json(body));
        const std::map<QString, std::function<QCoro::Task<Json>()>> aufrufe{
            {"getMyDevices",
             [&] { return test::alsJson(m_api->konto().meineGeraete(), [](const auto&) { return Json::object(); }); }},
            {"checkApprovalStatus", [&] { return freigabeJson(m_api->konto().freigabeStand(QStringLiteral("rt-1"))); }},
            {"getMitgliedschaftStand",
             [&] {
                 return test::ergebnisJson(m_api->mitglied().getMitgliedschaftStand(),
                                           [](const auto&) { return Json::object(); });
             }},
            {"getAustrittStatus",
             [&] {
                 return test::ergebnisJson(m_api->mitglied().getAustrittStatus(),
                                           [](const auto&) { return Json::object(); });
             }},
        };
        std::optional<Json> wert;
        std::exception_ptr fehler;
        try {
            wert = test::abwarten(aufrufe.at(aufruf)());
        } catch (...) {
            fehler = std::current_exception();
        }
        QCOMPARE(m_server->anfragen().size(), 1);
        if (ergebnis == "FormatFehler") {
            QVERIFY(ist<FormatFehler>(fehler));
        } else {
            QVERIFY2(!fehler, qPrintable(fehlerText(fehler)));
            QCOMPARE(json::schreiben(*wert), ergebnis);
        }
    }

    void gewickeltOhneNetz()
    {
        ohneNetz();
        const test::LogMitschrift log;
        const Json j = test::abwarten(freigabeJson(m_api->konto().freigabeStand(QStringLiteral("rt-1"))));
        QCOMPARE(json::schreiben(j), QByteArray(R"({"status":"offen","message":"Check failed"})"));
        QCOMPARE(log.zeilen().size(), 1);
        QVERIFY(log.zeilen()[0].startsWith(QStringLiteral("[E] [API] Check failed (/api/auth/check_approval.php): ")));
        QVERIFY(log.zeilen()[0].contains(QStringLiteral("Connection refused"), Qt::CaseInsensitive));
    }

    void offenerBreaker()
    {
        ohneNetz();
        for (int i = 0; i < 3; ++i)
            QVERIFY(ist<TransportFehler>(test::fehlerVon(m_api->konto().meineGeraete())));
        QCOMPARE(m_breaker->state(), CircuitState::open);
        test::serverAuf(m_server->basis());

        QVERIFY(ist<CircuitBreakerOpenException>(test::fehlerVon(m_api->konto().meineSitzungen())));
        const Json w = test::abwarten(anmeldeJson(m_api->konto().anmeldungAnfordern(QStringLiteral("M10001"))));
        QCOMPARE(json::schreiben(w), QByteArray(R"({"art":"abgelehnt","message":"Request failed"})"));
        QVERIFY(m_server->anfragen().isEmpty());
    }

    // ---- reply text and helpers -----------------------------------------------

    void antwortText_data()
    {
        QTest::addColumn<QByteArray>("typ");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");

        const QByteArray utf8 = QStringLiteral("{\"ort\":\"Köln\"}").toUtf8();
        const QByteArray latin1 = QStringLiteral("{\"ort\":\"Köln\"}").toLatin1();
        QTest::newRow("json without charset is utf-8") << QByteArray("application/json") << utf8
                                                       << QStringLiteral("{\"ort\":\"Köln\"}");
        QTest::newRow("json with latin1 charset") << QByteArray("application/json; charset=ISO-8859-1") << latin1
                                                  << QStringLiteral("{\"ort\":\"Köln\"}");
        QTest::newRow("quoted charset") << QByteArray("text/plain; charset=\"utf-8\"") << utf8
                                        << QStringLiteral("{\"ort\":\"Köln\"}");
        QTest::newRow("other type without charset is latin1")
            << QByteArray("text/html") << utf8 << QString::fromLatin1(utf8);
        QTest::newRow("no content type is latin1") << QByteArray() << latin1 << QStringLiteral("{\"ort\":\"Köln\"}");
    }

    void antwortText()
    {
        QFETCH(QByteArray, typ);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        HttpAntwort a;
        a.status = 200;
        if (!typ.isEmpty())
            a.headers = {{"Content-Type", typ}};
        a.body = body;
        QCOMPARE(ApiService::_antwortText(a), text);
    }

    void kaputtesUtf8IstFormatfehler()
    {
        m_server->antworte("GET", "/api/auth/my_devices.php",
                           TestServer::Antwort::mitTyp(200, "application/json", QByteArray("{\"a\":\"\xff\xfe\"}")));
        QVERIFY(ist<FormatFehler>(test::fehlerVon(m_api->konto().meineGeraete())));
    }

    void jsonObjekt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ergebnis"); // "" = nothing
        QTest::newRow("array") << "[1,2]" << "";
        QTest::newRow("null") << "null" << "";
        QTest::newRow("text") << "\"x\"" << "";
        QTest::newRow("no json") << "<html>" << "";
        QTest::newRow("empty text") << "" << "";
        QTest::newRow("empty object") << "{}" << "{}";
        QTest::newRow("object keeps order") << R"({"z":1,"a":[true]})" << R"({"z":1,"a":[true]})";
    }

    void jsonObjekt()
    {
        QFETCH(QString, text);
        QFETCH(QString, ergebnis);
        const auto j = ApiService::_jsonObjekt(text);
        if (ergebnis.isEmpty()) {
            QVERIFY(!j);
        } else {
            QVERIFY(j);
            QCOMPARE(QString::fromUtf8(json::schreiben(*j)), ergebnis);
        }
    }

    void pdf_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("pdf");
        QTest::newRow("four bytes") << 200 << QByteArray("%PDF") << false;
        QTest::newRow("five bytes") << 200 << QByteArray("%PDF-") << true;
        QTest::newRow("document") << 200 << QByteArray("%PDF-1.7\n%\xe2\xe3\n1 0 obj") << true;
        QTest::newRow("json") << 200 << QByteArray(R"({"success":false})") << false;
        QTest::newRow("404 with a pdf") << 404 << QByteArray("%PDF-1.7") << false;
        QTest::newRow("empty") << 200 << QByteArray() << false;
    }

    void pdf()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, pdf);
        QCOMPARE(ApiService::_istPdf(status, body), pdf);

        angemeldet(QStringLiteral("z1"));
        m_server->antworte("GET", "/api/member/antrag_pdf.php",
                           TestServer::Antwort::mitTyp(status, "application/pdf", body));
        const auto geladen = test::abwarten(m_api->_pdfLaden(QStringLiteral("/api/member/antrag_pdf.php?id=5")));
        QCOMPARE(geladen.has_value(), pdf);
        if (pdf)
            QCOMPARE(*geladen, body);
        const auto a = an(QStringLiteral("/api/member/antrag_pdf.php"));
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].query.queryItemValue(QStringLiteral("id")), QStringLiteral("5"));
        QCOMPARE(a[0].header("Authorization"), QByteArray("Bearer z1"));
        QCOMPARE(a[0].header("Content-Type"), QByteArray("application/json"));
    }

    void pdfZeitLimit()
    {
        TestServer::Antwort haengt;
        haengt.haengen = true;
        m_server->antworte("GET", "/api/member/antrag_pdf.php", haengt);
        test::Laufend<std::optional<QByteArray>> laden(m_api->_pdfLaden(QStringLiteral("/api/member/antrag_pdf.php")));
        QVERIFY(test::bisWahr([this] { return !an(QStringLiteral("/api/member/antrag_pdf.php")).isEmpty(); }));
        m_uhr->vorspulen(59 * 1000);
        QCoreApplication::processEvents();
        QVERIFY(!laden.fertig());
        m_uhr->vorspulen(1000);
        QVERIFY(laden.abwarten());
        QVERIFY(ist<ZeitUeberschreitung>(laden.fehler()));
    }

    // A document that comes slowly but steadily arrives, beyond the minute
    // its head may take.
    void pdfLangsamAberStetig()
    {
        const QByteArray pdf = "%PDF-1.7\n" + QByteArray(300 * 1024, 'p');
        m_server->antworteRoh("GET", "/api/member/antrag_pdf.php", [pdf](QSslSocket* s, const TestServer::Anfrage&) {
            s->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                     + QByteArray::number(pdf.size()) + "\r\n\r\n");
            test::tropfen(s, pdf, 8 * 1024, 5000);
        });
        const auto geladen =
            test::abwarten(m_api->_pdfLaden(QStringLiteral("/api/member/antrag_pdf.php")), m_uhr.get(), 500);
        QCOMPARE(geladen, std::optional<QByteArray>(pdf));
        QVERIFY(m_uhr->monotonMs() > 120 * 1000);
    }

    void multipart()
    {
        mitGeraeteSchluessel();
        angemeldet(QStringLiteral("z1"));
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString pfad = ordner.filePath(QStringLiteral("Rezept \"neu\".pdf"));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        const QByteArray inhalt("%PDF-1.7\r\n--nicht-die-grenze\r\n\x00\x01", 31);
        datei.write(inhalt);
        datei.close();

        m_server->antworte("POST", "/api/member/upload.php", TestServer::Antwort::json(R"({"success":true})"));
        const HttpAntwort a = test::abwarten(m_api->_multipartPost(
            QStringLiteral("/api/member/upload.php"),
            {{QStringLiteral("seite"), QStringLiteral("2")}, {QStringLiteral("notiz"), QStringLiteral("Grüße")}},
            {{QStringLiteral("datei"), pfad}}, 120s));
        QCOMPARE(a.status, 200);
        QCOMPARE(a.body, QByteArray(R"({"success":true})"));

        const auto anfragen = an(QStringLiteral("/api/member/upload.php"));
        QCOMPARE(anfragen.size(), 1);
        const auto& r = anfragen[0];
        QVERIFY(r.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(r.header("User-Agent"), QByteArray("NORVANA-Mitglied/1.0"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer z1"));
        QCOMPARE(r.header("X-Device-Key"), QByteArray("geraet-1"));
        QCOMPARE(r.teile.size(), 3);
        QCOMPARE(r.teile[0].name, QStringLiteral("seite"));
        QCOMPARE(r.teile[0].daten, QByteArray("2"));
        QCOMPARE(r.teile[1].name, QStringLiteral("notiz"));
        QCOMPARE(QString::fromUtf8(r.teile[1].daten), QStringLiteral("Grüße"));
        QCOMPARE(r.teile[2].name, QStringLiteral("datei"));
        QCOMPARE(r.teile[2].dateiname, QStringLiteral("Rezept %22neu%22.pdf"));
        QCOMPARE(r.teile[2].inhaltstyp, QByteArray("application/octet-stream"));
        QCOMPARE(r.teile[2].daten, inhalt);

        // _multipartHeaders: no JSON content type.
        const HttpKopfzeilen kopf = m_api->_multipartHeaders();
        QCOMPARE(kopf, (HttpKopfzeilen{{"User-Agent", "NORVANA-Mitglied/1.0"},
                                       {"Authorization", "Bearer z1"},
                                       {"X-Device-Key", "geraet-1"}}));
    }

    void multipartFehlendeDatei()
    {
        const std::exception_ptr e = test::fehlerVon(m_api->_multipartPost(
            QStringLiteral("/api/member/upload.php"), {}, {{QStringLiteral("datei"), QStringLiteral("/nicht/da.pdf")}},
            120s));
        QVERIFY(ist<Fehler>(e));
        QVERIFY(m_server->anfragen().isEmpty());
    }

    // The length went out in the head: a file cut short while it is being sent
    // ends the request instead of sending less.
    void multipartDateiSchrumpft()
    {
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString pfad = ordner.filePath(QStringLiteral("schrumpft.jpg"));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(QByteArray(512 * 1024, 'x'));
        datei.close();
        m_server->antworte("POST", "/api/member/upload.php", TestServer::Antwort::json(R"({"success":true})"));
        auto senden = m_api->_multipartPost(QStringLiteral("/api/member/upload.php"), {},
                                            {{QStringLiteral("datei"), pfad}}, 120s);
        QVERIFY(QFile::resize(pfad, 1000));
        QVERIFY(ist<TransportFehler>(test::fehlerVon(std::move(senden))));
        QVERIFY(m_server->anfragen().isEmpty());
    }

    // What an upload holds in memory does not grow with the file: 128 MB go
    // out with a few hundred kilobytes in flight (a copy of the body would
    // show twice its size).
    void multipartSpeicherUnabhaengigVonDerGroesse()
    {
#if NORVANA_ADRESSPRUEFER
        QSKIP("AddressSanitizer holds freed memory in quarantine: resident memory measures nothing here");
#endif
        if (test::speicherKb() < 0)
            QSKIP("no /proc/self/status");
        VergessendeSenke senke;
        QVERIFY(senke.starten());
        test::serverAuf(senke.basis());
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const qint64 groesse = 128LL * 1024 * 1024;
        const QString pfad = ordner.filePath(QStringLiteral("gross.pdf"));
        {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            QVERIFY(datei.resize(groesse));
        }
        const qint64 vorher = test::speicherKb();
        test::Laufend<HttpAntwort> senden(m_api->_multipartPost(QStringLiteral("/api/member/upload.php"),
                                                                {{QStringLiteral("seite"), QStringLiteral("1")}},
                                                                {{QStringLiteral("datei"), pfad}}, 120s));
        // 128 MiB through TLS in a debug build: on a loaded machine that takes longer than the
        // usual limit of real I/O, so the wait is the request's own limit.
        QVERIFY(QTest::qWaitFor([&] { return senden.fertig(); }, 125000 * test::detail::zeitFaktor()));
        QVERIFY(!senden.fehler());
        const HttpAntwort a = senden.wert();
        QCOMPARE(a.status, 200);
        QVERIFY(senke.erhalten() > groesse);
        QVERIFY2(senke.hoechsterSpeicherKb() - vorher < 64 * 1024,
                 qPrintable(QStringLiteral("%1 KiB more while sending").arg(senke.hoechsterSpeicherKb() - vorher)));
    }

    // ---- the multipart body as a device ------------------------------------

    // Pieces in order, whatever the size of the reads.
    void multipartKoerperInDerReihe_data()
    {
        QTest::addColumn<int>("lesegroesse");
        QTest::newRow("one byte") << 1;
        QTest::newRow("seven bytes") << 7;
        QTest::newRow("all at once") << 4096;
    }
    void multipartKoerperInDerReihe()
    {
        QFETCH(int, lesegroesse);
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString a = koerperDatei(ordner, QStringLiteral("a.bin"), QByteArray("\x00\x01zwei", 6));
        const QString leer = koerperDatei(ordner, QStringLiteral("leer.bin"), {});
        MultipartKoerper k;
        k.anfuegen("kopf|");
        k.anfuegen("mehr|");
        QVERIFY(k.datei(a));
        k.anfuegen("|mitte|");
        QVERIFY(k.datei(leer));
        k.anfuegen("|ende");
        QVERIFY(k.oeffnen());
        const QByteArray erwartet = QByteArray("kopf|mehr|") + QByteArray("\x00\x01zwei", 6) + "|mitte||ende";
        QCOMPARE(k.size(), erwartet.size());
        QCOMPARE(k.bytesAvailable(), erwartet.size());
        QByteArray gelesen;
        for (int i = 0; i < 1000 && !k.atEnd(); ++i)
            gelesen += k.read(lesegroesse);
        QCOMPARE(gelesen, erwartet);
        QCOMPARE(k.read(10), QByteArray());
    }

    void multipartKoerperOhneDatei()
    {
        QTemporaryDir ordner;
        MultipartKoerper k;
        QVERIFY(!k.datei(ordner.filePath(QStringLiteral("nicht-da.bin"))));
    }

    // A file that shrank after it was measured: the promised length cannot be given.
    void multipartKoerperDateiGeschrumpft()
    {
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString a = koerperDatei(ordner, QStringLiteral("schrumpft.bin"), QByteArray(1000, 'x'));
        MultipartKoerper k;
        k.anfuegen("kopf");
        QVERIFY(k.datei(a));
        QVERIFY(k.oeffnen());
        QCOMPARE(k.size(), 1004);
        QVERIFY(QFile::resize(a, 10));
        QByteArray gelesen;
        qint64 n = 0;
        char puffer[256];
        while ((n = k.read(puffer, sizeof puffer)) > 0)
            gelesen.append(puffer, n);
        QCOMPARE(n, -1);
        QCOMPARE(gelesen.size(), 14);
        QVERIFY(!k.errorString().isEmpty());
    }

    // Reading a file of gigabytes through the body costs no more memory than a small one.
    void multipartKoerperSpeicher()
    {
        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const qint64 groesse = 2LL * 1024 * 1024 * 1024;
        const QString gross = koerperDatei(ordner, QStringLiteral("gross.bin"), {});
        QVERIFY(QFile::resize(gross, groesse));
        MultipartKoerper k;
        k.anfuegen("kopf\r\n");
        QVERIFY(k.datei(gross));
        k.anfuegen("\r\nende");
        QVERIFY(k.oeffnen());
        QCOMPARE(k.size(), groesse + 12);
        const qint64 vorher = test::speicherKb();
        if (vorher < 0)
            QSKIP("no /proc/self/status");
        QByteArray puffer(64 * 1024, Qt::Uninitialized);
        qint64 summe = 0;
        qint64 n = 0;
        while ((n = k.read(puffer.data(), puffer.size())) > 0)
            summe += n;
        QCOMPARE(summe, groesse + 12);
        QVERIFY2(test::speicherKb() - vorher < 16 * 1024,
                 qPrintable(QStringLiteral("%1 KiB more").arg(test::speicherKb() - vorher)));
    }

    // Last: gives the logger its device id for the rest of the process.
    void anmeldungMitGeraeteId()
    {
        speichere(QStringLiteral("device_id"), QStringLiteral("log-geraet-7"));
        test::abwarten(Dienste::hole<LoggerService>().init());
        m_server->antworte("POST", "/api/auth/login_request.php", TestServer::Antwort::json(R"({"success":true})"));
        test::abwarten(m_api->konto().anmeldungAnfordern(QStringLiteral("M10002")));
        QCOMPARE(an(QStringLiteral("/api/auth/login_request.php"))[0].body,
                 QByteArray(R"({"mitgliedernummer":"M10002","device_id":"log-geraet-7"})"));
    }
};

QTEST_MAIN(TestApiService)
#include "test_apiservice.moc"
