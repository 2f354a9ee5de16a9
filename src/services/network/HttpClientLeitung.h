#pragma once

#include "services/network/HttpAnfrage.h"
#include "utils/Zeitgeber.h"

#include <norvana/BuildSettings.h>

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslError>
#include <functional>
#include <memory>

class QHostInfo;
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

// A client's TLS configuration, made when its first connection needs it and
// kept per host and port: reading roots starts the TLS back end, which a
// request whose host cannot even be found does not need.
class TlsVorlage
{
public:
    // Sets verweigert (and returns anything) when no connection may be made.
    using Bauen = std::function<QSslConfiguration(const QString& host, quint16 port, QString& verweigert)>;

    explicit TlsVorlage(Bauen bauen) : m_bauen(std::move(bauen)) {}
    // Already made: the same for every host.
    static std::shared_ptr<TlsVorlage> fest(QSslConfiguration konf, QString verweigert = {});

    // The configuration for host:port; a non-empty verweigert refuses the connection.
    QSslConfiguration fuer(const QString& host, quint16 port, QString& verweigert);
    // A refusal known without making anything (a fixed one, or one already made).
    const QString& bekannteVerweigerung() const { return m_bekannt; }

private:
    struct Fertig
    {
        QSslConfiguration konf;
        QString verweigert;
    };
    Bauen m_bauen;
    QHash<QString, Fertig> m_fertig;
    QString m_bekannt;
};

// One HTTP/1.1 exchange over a TLS socket of its own or one from the store,
// shaped as a QNetworkReply. It sends exactly the given headers plus Host and
// Content-Length (nothing of Qt's own: no user agent, language or encoding).
// A connection that closes before the reply is complete ends it with
// RemoteHostClosedError, and so does a reply that runs until the close when
// the close comes without TLS close_notify. The one exception: a kept-alive
// connection that closes before any byte of the reply came is the server's
// idle close crossing the request; a request without a body source that is
// safe to repeat (GET, HEAD, PUT, DELETE, OPTIONS) or whose bytes never went
// out is sent once more, on a new connection.
// The host is looked up before the socket exists, so a host that cannot be
// found costs no TLS set-up; the addresses are then tried in turn.
// The reply is read by HttpAntwortLeser (its limits: ProtocolFailure); once
// the request goes out, no byte sent or received for its stilleLimit, a body
// sent slower than the minimum rate, a reply not complete within its frist
// after the request has left, or a download slower than its minimum rate:
// TimeoutError.
// A redirect that changes scheme, host or port drops the credential headers
// (Authorization, X-Device-Key); with nurEigenerHost it is not followed at
// all and the 3xx reply is the answer.
class HttpLeitung final : public QNetworkReply
{
    Q_OBJECT
public:
    HttpLeitung(HttpAnfrage anfrage, bool folgen, int maxWeiterleitungen, std::shared_ptr<TlsVorlage> tls,
                HttpLeitungsVorrat* vorrat, bool nurEigenerHost = false, QObject* parent = nullptr);
    ~HttpLeitung() override;

#ifdef NORVANA_DEV_TRUST
    // Tests: the addresses a host name stands for, in this order, instead of
    // the resolver's; an empty list removes the name's entry.
    static void setzeAdressen(const QString& name, const QList<QHostAddress>& adressen);
    // Tests: the lookup of this name never answers, as behind a name server that stays silent
    // (only the request's own limits end it); false makes it an ordinary name again.
    static void setzeStumm(const QString& name, bool stumm);
#endif

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* daten, qint64 maximum) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void starten();
    void aufAdressen(const QHostInfo& info);
    void verbinden();
    void verdrahten();
    void naechsteAdresse(); // takes the first of m_adressen, which must hold one
    void senden();
    void nachschieben();
    void aufDaten();
    void aufGetrennt();
    void aufSocketFehler();
    bool kopfNehmen();
    void ende();
    void scheitern(NetworkError code, const QString& text);
    void socketLoesen(bool behalten);
    void geschrieben();
    void rateMessen();
    bool nochEinmal();

    HttpAnfrage m_anfrage;
    bool m_folgen;
    int m_restWeiterleitungen;
    std::shared_ptr<TlsVorlage> m_tls;
    QPointer<HttpLeitungsVorrat> m_vorrat;
    bool m_nurEigenerHost;
    QSslSocket* m_socket = nullptr;
    bool m_wiederverwendet = false;
    bool m_wiederholt = false;      // sent a second time already
    bool m_hinaus = false;          // bytes of the request reached the network
    int m_suche = -1;               // the host lookup under way
    QList<QHostAddress> m_adressen; // still to try, in the resolver's order
    QString m_adresse;              // the one being connected to
    bool m_tcpVerbunden = false;
    bool m_schlussGemeldet = false; // the server's TLS close_notify arrived
    QList<QSslError> m_sslFehler;
    Zeitgeber m_stille;
    Zeitgeber m_frist; // from the request's end to the reply's end (a download's: to its head)
    Zeitgeber m_rate;  // an upload's or a download's windows of its minimum rate
    qint64 m_imFenster = 0;
    bool m_hochladen = false; // the request's body is still on its way out
    qint64 m_quelleRest = 0; // bytes of the body source still to write

    std::unique_ptr<HttpAntwortLeser> m_leser;
    bool m_fertig = false;
    bool m_kopfGenommen = false;
    QByteArray m_ein;
    QByteArray m_koerper;
    bool m_weiterleiten = false;
    QUrl m_ziel;
};

} // namespace norvana
