#include "Abwarten.h"
#include "FakeUhr.h"
#include "LogMitschrift.h"
#include "TestServer.h"
#include "TestVertrauen.h"
#include "TestZertifikate.h"
#include "l10n/AppLocalizations.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "models/account/GeraeteAntwort.h"
#include "services/api/ApiKonto.h"
#include "services/api/ApiService.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/CircuitBreakerOpenException.h"
#include "services/network/ErrorHelpers.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/TransportFehler.h"
#include "services/platform/Plattform.h"
#include "services/platform/SichererSpeicher.h"
#include "utils/FormatFehler.h"
#include "utils/TypFehler.h"

#include <QTcpServer>
#include <QTest>

using namespace norvana;
using namespace std::chrono_literals;
using test::TestServer;

namespace {

const QString keinInternet = QStringLiteral("Keine Internetverbindung. Bitte überprüfen Sie Ihr Netzwerk.");
const QString zeit = QStringLiteral("Server antwortet nicht. Bitte versuchen Sie es später erneut.");
const QString server = QStringLiteral("Serverfehler. Bitte versuchen Sie es später erneut.");
const QString verbindung = QStringLiteral("Verbindungsfehler. Bitte versuchen Sie es später erneut.");
const QString unerwartet =
    QStringLiteral("Ein unerwarteter Fehler ist aufgetreten. Bitte versuchen Sie es später erneut.");

std::exception_ptr machen(const QString& art, const QString& text)
{
    using A = TransportFehler::Art;
    if (art == "socket")
        return std::make_exception_ptr(TransportFehler(A::verbindung, text));
    if (art == "protocol")
        return std::make_exception_ptr(TransportFehler(A::protokoll, text));
    if (art == "tls")
        return std::make_exception_ptr(TransportFehler(A::tls, text));
    if (art == "other transport")
        return std::make_exception_ptr(TransportFehler(A::sonstiges, text));
    if (art == "timeout")
        return std::make_exception_ptr(ZeitUeberschreitung(text));
    if (art == "format")
        return std::make_exception_ptr(FormatFehler(text));
    if (art == "type")
        return std::make_exception_ptr(TypFehler(text));
    if (art == "breaker")
        return std::make_exception_ptr(CircuitBreakerOpenException(QStringLiteral("api.norvanaev"), Uhr::jetzt()));
    if (art == "runtime")
        return std::make_exception_ptr(std::runtime_error(text.toStdString()));
    if (art == "int")
        return std::make_exception_ptr(42);
    return std::make_exception_ptr(Fehler(text));
}

} // namespace

class TestApiServiceFehler : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::FakeUhr> m_uhr;

private slots:
    // Services go while the application object still exists.
    void cleanupTestCase() { Dienste::zuruecksetzen(); }

    void init()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("de"));
        m_uhr = std::make_unique<test::FakeUhr>();
    }

    void cleanup()
    {
        m_uhr.reset();
        AppLocalizations::setCurrent(nullptr);
    }

    void saetze_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("satz");

        QTest::newRow("socket error") << "socket" << "Connection refused" << keinInternet;
        QTest::newRow("client's own connect time-out") << "socket" << "Connection timed out" << keinInternet;
        QTest::newRow("method time-out") << "timeout" << "TimeoutException after 0:00:30" << zeit;
        QTest::newRow("protocol error") << "protocol" << "Redirect loop" << server;
        QTest::newRow("format error") << "format" << "reply is not JSON" << server;
        QTest::newRow("tls error") << "tls" << "The issuer certificate could not be found" << verbindung;
        QTest::newRow("text: socketexception") << "plain" << "SocketException: gone" << keinInternet;
        QTest::newRow("text: no route") << "plain" << "No route to host" << keinInternet;
        QTest::newRow("text: unreachable") << "runtime" << "Network is unreachable" << keinInternet;
        QTest::newRow("text: timeout") << "plain" << "Read TIMEOUT" << zeit;
        QTest::newRow("text: timed out") << "other transport" << "Operation timed out" << zeit;
        QTest::newRow("text: refused, any case") << "plain" << "CONNECTION REFUSED by peer" << server;
        QTest::newRow("text: reset") << "plain" << "Connection reset by peer" << server;
        QTest::newRow("text: certificate") << "plain" << "Bad certificate" << verbindung;
        QTest::newRow("text: handshake") << "runtime" << "Handshake failed" << verbindung;
        QTest::newRow("type error") << "type" << "reply is a JSON array, not an object" << unerwartet;
        QTest::newRow("open breaker") << "breaker" << "" << unerwartet;
        QTest::newRow("anything else") << "plain" << "Speicher voll" << unerwartet;
        QTest::newRow("not a std::exception") << "int" << "" << unerwartet;
    }

    void saetze()
    {
        QFETCH(QString, art);
        QFETCH(QString, text);
        QFETCH(QString, satz);
        const std::exception_ptr fehler = machen(art, text);
        const test::LogMitschrift log;
        QCOMPARE(getUserFriendlyError(AppLocalizations::get(), fehler, QStringLiteral("LOGIN")), satz);
        QCOMPARE(log.zeilen().size(), 1);
        QVERIFY(log.zeilen()[0].startsWith(QStringLiteral("[E] [LOGIN] ")));

        // The same through a caught reference.
        try {
            std::rethrow_exception(fehler);
        } catch (const std::exception& e) {
            QCOMPARE(getUserFriendlyError(AppLocalizations::get(), e, QStringLiteral("LOGIN")), satz);
        } catch (...) {
        }
    }

    void inDerSpracheDesMitglieds()
    {
        AppLocalizations::setCurrentLocale(QStringLiteral("en"));
        const auto fehler = std::make_exception_ptr(ZeitUeberschreitung(QStringLiteral("x")));
        QCOMPARE(getUserFriendlyError(AppLocalizations::get(), fehler, QStringLiteral("CHAT")),
                 QStringLiteral("Server is not responding. Please try again later."));
    }

    void logZeileGesaeubert()
    {
        const test::LogMitschrift log;
        const auto fehler = std::make_exception_ptr(
            Fehler(QStringLiteral("Connection reset while sending to anna.beispiel@example.org")));
        QCOMPARE(getUserFriendlyError(AppLocalizations::get(), fehler, QStringLiteral("PERSONAL")), server);
        QCOMPARE(log.zeilen().size(), 1);
        QVERIFY(log.zeilen()[0].contains(QStringLiteral("Connection reset")));
        QVERIFY(!log.zeilen()[0].contains(QStringLiteral("anna.beispiel")));
    }

    // Errors as the client really raises them.
    void echteFehler_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("satz");
        QTest::newRow("nobody listens") << "refused" << keinInternet;
        QTest::newRow("intercepted TLS") << "interceptor" << verbindung;
        QTest::newRow("html reply") << "html" << server;
        QTest::newRow("array reply") << "array" << unerwartet;
    }

    void echteFehler()
    {
        QVERIFY(test::vertraueTestAutoritaet());
        QFETCH(QString, fall);
        QFETCH(QString, satz);

        Plattform::setze<SichererSpeicher>(std::make_shared<FluechtigerSpeicher>());
        TestServer srv;
        if (fall == "interceptor")
            srv.setzeKette(test::TestZertifikate::abfaenger());
        QVERIFY(srv.starten());
        srv.antworte("GET", "/api/auth/my_devices.php",
                     fall == "html" ? TestServer::Antwort::json("<html></html>", 502)
                                    : TestServer::Antwort::json("[]"));
        QUrl basis = srv.basis();
        if (fall == "refused") {
            QTcpServer frei;
            frei.listen(QHostAddress::LocalHost, 0);
            basis.setPort(frei.serverPort());
        }
        test::serverAuf(basis);

        CircuitBreaker breaker;
        DeviceKeyService geraet;
        ApiService api(HttpClientFactory::createPinnedHttpClient(), &breaker, &geraet);
        const std::exception_ptr fehler = test::fehlerVon(api.konto().meineGeraete());
        QVERIFY(fehler);
        QCOMPARE(getUserFriendlyError(AppLocalizations::get(), fehler, QStringLiteral("DOCS")), satz);

        test::serverAuf({});
        Plattform::zuruecksetzen();
    }
};

QTEST_MAIN(TestApiServiceFehler)
#include "test_apiservice_fehler.moc"
