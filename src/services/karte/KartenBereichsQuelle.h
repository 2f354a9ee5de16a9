#pragma once

#include "services/network/HttpAnfrage.h"

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>
#include <optional>

namespace norvana {

class HttpClient;

// Reads pieces of one file by HTTP range requests; anything but a 206 reply
// with the asked range is an error (FormatFehler), and such a reply's body is
// never read, so the file is never fetched whole.
// The client belongs to the caller and must outlive the source.
class KartenBereichsQuelle
{
public:
    KartenBereichsQuelle(HttpClient& client, QUrl url, HttpKopfzeilen kopf = {});

    // Bytes [von, von + laenge); shorter only at the file's end.
    QCoro::Task<QByteArray> lesen(quint64 von, quint64 laenge);
    // The file's size once a reply has named it (Content-Range "bytes a-b/size").
    std::optional<quint64> groesse() const { return m_groesse; }
    int anfragen() const { return m_anfragen; }
    const QUrl& url() const { return m_url; }

private:
    HttpClient& m_client;
    QUrl m_url;
    HttpKopfzeilen m_kopf;
    std::optional<quint64> m_groesse;
    int m_anfragen = 0;
};

} // namespace norvana
