#pragma once

#include "services/network/HttpAnfrage.h"
#include "utils/Zeitgeber.h"

#include <QHash>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslError>
#include <memory>

class QSslSocket;

namespace norvana {

class HttpAntwortLeser;

// Kept-alive TLS connections of one client, by host and port, for reuse.
class HttpLeitungsVorrat : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~HttpLeitungsVorrat() override;

    // An idle open connection to host:port, taken out of the store; nullptr when none.
    QSslSocket* nehmen(const QString& host, quint16 port);
    void ablegen(const QString& host, quint16 port, QSslSocket* socket);
    // Closes every idle connection.
    void leeren();
    int anzahl() const;

private:
    QHash<QString, QList<QPointer<QSslSocket>>> m_frei;
};

// One HTTP/1.1 exchange over a TLS socket of its own or one from the store,
// shaped as a QNetworkReply. It sends exactly the given headers plus Host and
// Content-Length (nothing of Qt's own: no user agent, language or encoding),
// and never sends a request twice: a connection that closes before the reply
// is complete ends it with RemoteHostClosedError, and so does a reply that
// runs until the close when the close comes without TLS close_notify.
// The reply is read by HttpAntwortLeser (its limits: ProtocolFailure); once
// the request goes out, no byte sent or received for its stilleLimit:
// TimeoutError.
// A redirect that changes scheme, host or port drops the credential headers
// (Authorization, X-Device-Key); with nurEigenerHost it is not followed at
// all and the 3xx reply is the answer.
class HttpLeitung final : public QNetworkReply
{
    Q_OBJECT
public:
    HttpLeitung(HttpAnfrage anfrage, bool folgen, int maxWeiterleitungen, QSslConfiguration ssl,
                HttpLeitungsVorrat* vorrat, bool nurEigenerHost = false, QObject* parent = nullptr);
    ~HttpLeitung() override;

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* daten, qint64 maximum) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void starten();
    void senden();
    void aufDaten();
    void aufGetrennt();
    void aufSocketFehler();
    bool kopfNehmen();
    void ende();
    void scheitern(NetworkError code, const QString& text);
    void socketLoesen(bool behalten);

    HttpAnfrage m_anfrage;
    bool m_folgen;
    int m_restWeiterleitungen;
    QSslConfiguration m_ssl;
    QPointer<HttpLeitungsVorrat> m_vorrat;
    bool m_nurEigenerHost;
    QSslSocket* m_socket = nullptr;
    bool m_wiederverwendet = false;
    bool m_schlussGemeldet = false; // the server's TLS close_notify arrived
    QList<QSslError> m_sslFehler;
    Zeitgeber m_stille;

    std::unique_ptr<HttpAntwortLeser> m_leser;
    bool m_fertig = false;
    bool m_kopfGenommen = false;
    QByteArray m_ein;
    QByteArray m_koerper;
    bool m_weiterleiten = false;
    QUrl m_ziel;
};

} // namespace norvana
