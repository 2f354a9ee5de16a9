#include "services/network/TransportFehler.h"
#include "services/network/NetworkErrorClassifier.h"

#include <QStringList>

namespace norvana {

TransportFehler::TransportFehler(Art art, const QString& text, QNetworkReply::NetworkError qtFehler)
    : Fehler(text), m_art(art), m_qtFehler(qtFehler)
{
}

NetworkErrorCategory TransportFehler::kategorie() const
{
    return NetworkErrorClassifier::categorize(*this);
}

TransportFehler TransportFehler::ausQt(QNetworkReply::NetworkError code, const QString& qtText, const QUrl& url,
                                       const QList<QSslError>& sslFehler)
{
    using E = QNetworkReply;
    const QString ziel = QStringLiteral(" (%1:%2)").arg(url.host()).arg(url.port(url.scheme() == QLatin1String("http") ? 80 : 443));
    switch (code) {
    case E::ConnectionRefusedError:
        return {Art::verbindung, QStringLiteral("Connection refused") + ziel, code};
    case E::RemoteHostClosedError:
        return {Art::verbindung, QStringLiteral("Connection closed by the server") + ziel, code};
    case E::HostNotFoundError:
        return {Art::verbindung, QStringLiteral("Failed host lookup: '%1'").arg(url.host()), code};
    case E::TimeoutError:
        return {Art::verbindung, QStringLiteral("Connection timed out") + ziel, code};
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
    case E::BackgroundRequestNotAllowedError:
    case E::UnknownNetworkError:
        return {Art::verbindung, QStringLiteral("Network is unreachable") + ziel, code};
    case E::ProxyConnectionRefusedError:
        return {Art::verbindung, QStringLiteral("Proxy connection refused"), code};
    case E::ProxyConnectionClosedError:
        return {Art::verbindung, QStringLiteral("Proxy connection closed"), code};
    case E::ProxyNotFoundError:
        return {Art::verbindung, QStringLiteral("Proxy not found"), code};
    case E::ProxyTimeoutError:
        return {Art::verbindung, QStringLiteral("Proxy connection timed out"), code};
    case E::ProxyAuthenticationRequiredError:
    case E::UnknownProxyError:
        return {Art::verbindung, QStringLiteral("Proxy error: ") + qtText, code};
    case E::SslHandshakeFailedError: {
        QStringList gruende;
        for (const QSslError& f : sslFehler)
            gruende << f.errorString();
        const QString grund = gruende.isEmpty() ? qtText : gruende.join(QStringLiteral("; "));
        // Certificate errors carry the OpenSSL name the classifier also knows.
        const bool zertifikat = !sslFehler.isEmpty();
        return {Art::tls,
                QStringLiteral("TLS handshake failed%1: %2")
                    .arg(zertifikat ? QStringLiteral(" (CERTIFICATE_VERIFY_FAILED)") : QString(), grund),
                code};
    }
    case E::TooManyRedirectsError:
        return {Art::protokoll, QStringLiteral("HTTP protocol error: redirect loop"), code};
    case E::InsecureRedirectError:
        return {Art::protokoll, QStringLiteral("HTTP protocol error: insecure redirect"), code};
    case E::ProtocolUnknownError:
        return {Art::protokoll, QStringLiteral("HTTP protocol error: unsupported protocol"), code};
    case E::ProtocolInvalidOperationError:
        return {Art::protokoll, QStringLiteral("HTTP protocol error: invalid operation"), code};
    case E::ProtocolFailure:
        // The reader says what was wrong (a limit, the framing).
        return {Art::protokoll,
                QStringLiteral("HTTP protocol error: malformed reply")
                    + (qtText.isEmpty() ? QString() : QStringLiteral(" (") + qtText + QLatin1Char(')')),
                code};
    case E::OperationCanceledError:
        return {Art::abgebrochen, QStringLiteral("Request aborted"), code};
    default:
        return {Art::sonstiges, QStringLiteral("HTTP client error: ") + qtText, code};
    }
}

} // namespace norvana
