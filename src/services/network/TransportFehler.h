#pragma once

#include "utils/Fehler.h"

#include <QList>
#include <QMetaType>
#include <QNetworkReply>
#include <QSslError>
#include <QUrl>

namespace norvana {

class TransportFehler;
enum class NetworkErrorCategory;

// A request failed below HTTP: the one error type of the HTTP clients on every
// platform. An answer with any HTTP status is never a TransportFehler.
class TransportFehler : public Fehler
{
public:
    enum class Art {
        tls,         // handshake failed, certificate refused, or no pinned trust
        verbindung,  // socket level: refused, reset, closed, unreachable, host lookup,
                     // and the client's own connection time-out
        protokoll,   // HTTP protocol failure, including redirect loops
        abgebrochen, // the client was closed while the request ran
        aufgegeben,  // the caller's own time limit ran out (see HttpClient::send)
        sonstiges,
    };

    TransportFehler(Art art, const QString& text,
                    QNetworkReply::NetworkError qtFehler = QNetworkReply::UnknownNetworkError);

    Art art() const { return m_art; }
    QNetworkReply::NetworkError qtFehler() const { return m_qtFehler; }
    // NetworkErrorClassifier::categorize of this error.
    NetworkErrorCategory kategorie() const;

    // Maps what Qt reported for a request to url. The texts carry the phrases
    // the classifier looks for ("Connection refused", "Failed host lookup", ...).
    static TransportFehler ausQt(QNetworkReply::NetworkError code, const QString& qtText, const QUrl& url,
                                 const QList<QSslError>& sslFehler = {});

private:
    Art m_art;
    QNetworkReply::NetworkError m_qtFehler;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::TransportFehler::Art)
