#include "services/network/CircuitBreakerOpenException.h"
#include "services/network/NetworkErrorClassifier.h"
#include "services/network/TransportFehler.h"
#include "utils/Fehler.h"

#include <QTest>

using namespace norvana;

namespace {

// What a row throws: a transport error of a kind, or another error type.
enum class Sorte { tls, verbindung, protokoll, abgebrochen, sonstiges, fehler, zeit, laufzeit, offen };

std::exception_ptr erzeuge(Sorte sorte, const QString& text)
{
    using A = TransportFehler::Art;
    switch (sorte) {
    case Sorte::tls: return std::make_exception_ptr(TransportFehler(A::tls, text));
    case Sorte::verbindung: return std::make_exception_ptr(TransportFehler(A::verbindung, text));
    case Sorte::protokoll: return std::make_exception_ptr(TransportFehler(A::protokoll, text));
    case Sorte::abgebrochen: return std::make_exception_ptr(TransportFehler(A::abgebrochen, text));
    case Sorte::sonstiges: return std::make_exception_ptr(TransportFehler(A::sonstiges, text));
    case Sorte::fehler: return std::make_exception_ptr(Fehler(text));
    case Sorte::zeit: return std::make_exception_ptr(ZeitUeberschreitung(text));
    case Sorte::laufzeit: return std::make_exception_ptr(std::runtime_error(text.toStdString()));
    case Sorte::offen:
        return std::make_exception_ptr(CircuitBreakerOpenException(QStringLiteral("api.norvanaev"),
                                                                   QDateTime(QDate(2026, 3, 2), QTime(10, 1))));
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Sorte)

class TestNetworkErrorClassifier : public QObject
{
    Q_OBJECT
private slots:
    void regeln_data()
    {
        QTest::addColumn<Sorte>("sorte");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("systemisch");
        QTest::addColumn<bool>("voruebergehend");
        QTest::addColumn<NetworkErrorCategory>("kategorie");
        using C = NetworkErrorCategory;
        // TLS errors of the platform, whatever their text.
        QTest::newRow("tls") << Sorte::tls << "TLS handshake failed: x" << true << false << C::tlsInterception;
        QTest::newRow("tls without keywords") << Sorte::tls << "boom" << true << false << C::tlsInterception;
        // Socket errors: transient, categorised by text.
        QTest::newRow("refused") << Sorte::verbindung << "Connection refused (h:443)" << false << true << C::connectionRefused;
        QTest::newRow("reset") << Sorte::verbindung << "Connection reset by peer" << false << true << C::connectionRefused;
        QTest::newRow("unreachable") << Sorte::verbindung << "Network is unreachable" << false << true << C::connectionRefused;
        QTest::newRow("closed") << Sorte::verbindung << "Connection closed by the server" << false << true << C::unknown;
        QTest::newRow("own time-out") << Sorte::verbindung << "Connection timed out after 15000 ms" << false << true << C::timeout;
        QTest::newRow("host lookup is systemic") << Sorte::verbindung << "Failed host lookup: 'x'" << true << false << C::dnsFailure;
        QTest::newRow("no address") << Sorte::verbindung << "No address associated with hostname" << true << false << C::dnsFailure;
        // HTTP protocol errors: transient, unknown.
        QTest::newRow("redirect loop") << Sorte::protokoll << "HTTP protocol error: redirect loop" << false << true << C::unknown;
        // Texts decide for other errors.
        QTest::newRow("verify failed") << Sorte::fehler << "CERTIFICATE_VERIFY_FAILED: x" << true << false << C::tlsInterception;
        QTest::newRow("self signed, no handshake") << Sorte::fehler << "self signed certificate" << true << false << C::unknown;
        QTest::newRow("self-signed") << Sorte::laufzeit << "Self-Signed in chain" << true << false << C::unknown;
        QTest::newRow("handshake text") << Sorte::sonstiges << "Handshake error in client" << true << false << C::tlsInterception;
        QTest::newRow("broken pipe") << Sorte::fehler << "Broken pipe" << false << true << C::unknown;
        QTest::newRow("connection closed text") << Sorte::sonstiges << "Connection closed while receiving data" << false << true << C::unknown;
        QTest::newRow("timeout text") << Sorte::fehler << "Timeout waiting" << false << true << C::timeout;
        QTest::newRow("refused text, any case") << Sorte::laufzeit << "CONNECTION REFUSED" << false << true << C::connectionRefused;
        QTest::newRow("awaited time-out") << Sorte::zeit << "TimeoutException after 0:00:05.000000: Future not completed"
                                          << false << true << C::timeout;
        QTest::newRow("awaited time-out, plain text") << Sorte::zeit << "late" << false << true << C::unknown;
        QTest::newRow("aborted") << Sorte::abgebrochen << "Request aborted" << false << false << C::unknown;
        QTest::newRow("malformed") << Sorte::fehler << "FormatException: reply is not JSON" << false << false << C::unknown;
        QTest::newRow("open breaker") << Sorte::offen << "" << false << false << C::unknown;
    }

    void regeln()
    {
        QFETCH(Sorte, sorte);
        QFETCH(QString, text);
        QFETCH(bool, systemisch);
        QFETCH(bool, voruebergehend);
        QFETCH(NetworkErrorCategory, kategorie);
        const std::exception_ptr e = erzeuge(sorte, text);
        QCOMPARE(NetworkErrorClassifier::isSystemic(e), systemisch);
        QCOMPARE(NetworkErrorClassifier::isTransient(e), voruebergehend);
        QCOMPARE(NetworkErrorClassifier::categorize(e), kategorie);
    }

    void kategorieNamen()
    {
        QCOMPARE(networkErrorCategoryName(NetworkErrorCategory::tlsInterception), QStringLiteral("tlsInterception"));
        QCOMPARE(networkErrorCategoryName(NetworkErrorCategory::dnsFailure), QStringLiteral("dnsFailure"));
        QCOMPARE(networkErrorCategoryName(NetworkErrorCategory::timeout), QStringLiteral("timeout"));
        QCOMPARE(networkErrorCategoryName(NetworkErrorCategory::connectionRefused), QStringLiteral("connectionRefused"));
        QCOMPARE(networkErrorCategoryName(NetworkErrorCategory::unknown), QStringLiteral("unknown"));
        QVERIFY(NetworkErrorCategory::tlsInterception < NetworkErrorCategory::dnsFailure);
        QVERIFY(NetworkErrorCategory::connectionRefused < NetworkErrorCategory::unknown);
    }

    // What Qt reports becomes one kind and text, with the classification the rules give.
    void ausQt_data()
    {
        QTest::addColumn<QNetworkReply::NetworkError>("code");
        QTest::addColumn<TransportFehler::Art>("art");
        QTest::addColumn<NetworkErrorCategory>("kategorie");
        QTest::addColumn<bool>("systemisch");
        QTest::addColumn<bool>("voruebergehend");
        using E = QNetworkReply;
        using A = TransportFehler::Art;
        using C = NetworkErrorCategory;
        QTest::newRow("refused") << E::ConnectionRefusedError << A::verbindung << C::connectionRefused << false << true;
        QTest::newRow("closed") << E::RemoteHostClosedError << A::verbindung << C::unknown << false << true;
        QTest::newRow("host not found") << E::HostNotFoundError << A::verbindung << C::dnsFailure << true << false;
        QTest::newRow("socket time-out") << E::TimeoutError << A::verbindung << C::timeout << false << true;
        QTest::newRow("temporary failure") << E::TemporaryNetworkFailureError << A::verbindung << C::connectionRefused << false << true;
        QTest::newRow("unknown network") << E::UnknownNetworkError << A::verbindung << C::connectionRefused << false << true;
        QTest::newRow("proxy refused") << E::ProxyConnectionRefusedError << A::verbindung << C::connectionRefused << false << true;
        QTest::newRow("proxy time-out") << E::ProxyTimeoutError << A::verbindung << C::timeout << false << true;
        QTest::newRow("handshake") << E::SslHandshakeFailedError << A::tls << C::tlsInterception << true << false;
        QTest::newRow("redirects") << E::TooManyRedirectsError << A::protokoll << C::unknown << false << true;
        QTest::newRow("insecure redirect") << E::InsecureRedirectError << A::protokoll << C::unknown << false << true;
        QTest::newRow("protocol failure") << E::ProtocolFailure << A::protokoll << C::unknown << false << true;
        QTest::newRow("aborted") << E::OperationCanceledError << A::abgebrochen << C::unknown << false << false;
        QTest::newRow("content without status") << E::UnknownContentError << A::sonstiges << C::unknown << false << false;
    }

    void ausQt()
    {
        QFETCH(QNetworkReply::NetworkError, code);
        QFETCH(TransportFehler::Art, art);
        QFETCH(NetworkErrorCategory, kategorie);
        QFETCH(bool, systemisch);
        QFETCH(bool, voruebergehend);
        const TransportFehler f = TransportFehler::ausQt(code, QStringLiteral("Qt text"),
                                                         QUrl(QStringLiteral("https://server.example:8443/api")));
        QCOMPARE(f.art(), art);
        QCOMPARE(f.qtFehler(), code);
        QCOMPARE(f.kategorie(), kategorie);
        QCOMPARE(NetworkErrorClassifier::isSystemic(f), systemisch);
        QCOMPARE(NetworkErrorClassifier::isTransient(f), voruebergehend);
    }

    void offenText()
    {
        const CircuitBreakerOpenException e(QStringLiteral("api.norvanaev"),
                                            QDateTime(QDate(2026, 3, 2), QTime(10, 1, 0, 250)));
        QCOMPARE(e.text(), QStringLiteral("CircuitBreakerOpenException(api.norvanaev, retry after 2026-03-02 10:01:00.250)"));
    }
};

QTEST_GUILESS_MAIN(TestNetworkErrorClassifier)
#include "test_networkerrorclassifier.moc"
