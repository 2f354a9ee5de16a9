#pragma once

#include "services/network/HttpAnfrage.h"

#include <QHash>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslError>

class QSslSocket;

namespace norvana {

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
// is complete ends it with RemoteHostClosedError.
class HttpLeitung final : public QNetworkReply
{
    Q_OBJECT
public:
    HttpLeitung(HttpAnfrage anfrage, bool folgen, int maxWeiterleitungen, QSslConfiguration ssl,
                HttpLeitungsVorrat* vorrat, QObject* parent = nullptr);
    ~HttpLeitung() override;

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* daten, qint64 maximum) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    enum class Phase { kopf, laenge, stueckGroesse, stueckDaten, stueckEnde, anhang, bisEnde, fertig };

    void starten();
    void senden();
    void aufDaten();
    void aufGetrennt();
    void aufSocketFehler();
    bool kopfLesen();
    void koerperLesen();
    void ende();
    void scheitern(NetworkError code, const QString& text);
    void socketLoesen(bool behalten);

    HttpAnfrage m_anfrage;
    bool m_folgen;
    int m_restWeiterleitungen;
    QSslConfiguration m_ssl;
    QPointer<HttpLeitungsVorrat> m_vorrat;
    QSslSocket* m_socket = nullptr;
    bool m_wiederverwendet = false;
    QList<QSslError> m_sslFehler;

    Phase m_phase = Phase::kopf;
    QByteArray m_ein;
    QByteArray m_koerper;
    qint64 m_rest = 0;
    int m_status = 0;
    bool m_ohneKoerper = false;
    bool m_schliessen = false;
    bool m_weiterleiten = false;
    QUrl m_ziel;
};

} // namespace norvana
