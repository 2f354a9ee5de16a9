#pragma once

#include "TestZertifikate.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <functional>

class QSslServer;
class QSslSocket;
class QWebSocket;
class QWebSocketServer;

namespace norvana::test {

// HTTPS + WSS server on 127.0.0.1 for tests: scripted replies, a record of every request,
// web-sockets on the same port.
class TestServer : public QObject
{
    Q_OBJECT

public:
    using Kopfzeilen = QList<QPair<QByteArray, QByteArray>>;

    struct Teil
    {
        QString name;
        QString dateiname;
        QByteArray inhaltstyp;
        Kopfzeilen headers;
        QByteArray daten;
    };

    struct Anfrage
    {
        QString methode;   // as sent, e.g. "POST"
        QString pfad;      // target without query, still percent-encoded
        QByteArray ziel;   // request target exactly as sent
        QUrlQuery query;
        Kopfzeilen headers;
        QByteArray body;
        QList<Teil> teile; // filled for multipart/form-data

        // First header of that name (case-insensitive); empty when absent.
        QByteArray header(const QByteArray& name) const;
        // Every header's name, lower-cased, in the order sent.
        QList<QByteArray> kopfNamen() const;
    };

    struct Antwort
    {
        int status = 200;
        Kopfzeilen headers{};
        QByteArray body{};
        int verzoegerungMs = 0;
        bool haengen = false;           // never answer
        bool frueSchliessen = false;    // send part of the reply, then close
        bool ohneContentLength = false; // send the body and close to end it
        bool auflegen = false;          // read the request, then close without a word
        bool offenHalten = false;       // a stream: head and body without a length, the connection stays open

        static Antwort json(const QByteArray& body, int status = 200);
        // Any status and body; no Content-Type when typ is empty.
        static Antwort mitTyp(int status, const QByteArray& typ, const QByteArray& body);
    };

    using Handler = std::function<Antwort(const Anfrage&)>;
    // Takes over the connection once the request is read: the test writes
    // raw bytes, streams, cuts or stays silent. The socket belongs to the server.
    using RohHandler = std::function<void(QSslSocket* socket, const Anfrage& anfrage)>;

    explicit TestServer(QObject* parent = nullptr);
    ~TestServer() override;

    // Chain presented to new connections; TestZertifikate::abfaenger() plays the interceptor.
    void setzeKette(const TestZertifikate::Kette& kette);
    bool starten(quint16 port = 0);
    quint16 port() const;
    QUrl basis(bool localhost = false) const;   // https://127.0.0.1:PORT
    QUrl wsBasis(bool localhost = false) const; // wss://127.0.0.1:PORT

    // Method compares case-insensitively, path exactly (without query).
    void antworte(const QString& methode, const QString& pfad, const Antwort& antwort);
    // Consumed in order; the last one repeats.
    void antworteFolge(const QString& methode, const QString& pfad, const QList<Antwort>& folge);
    void antworteMit(const QString& methode, const QString& pfad, Handler handler);
    void antworteRoh(const QString& methode, const QString& pfad, RohHandler handler);
    // Takes over the connection once the request's head is read, its body
    // still unread (a server that reads slowly or not at all); the request is
    // recorded without a body.
    void antworteNachKopf(const QString& methode, const QString& pfad, RohHandler handler);
    // For requests nothing else answers; 404 with a JSON body until set.
    void setzeStandard(Handler handler);

    QList<Anfrage> anfragen() const;
    QList<Anfrage> anfragenAn(const QString& pfad) const;
    // Forgets recorded requests and web-socket messages; scripted replies stay.
    void leeren();
    int verbindungen() const; // TLS connections accepted so far

    // Idle: every request that came in is answered and no reply is pending
    // (none held back by verzoegerungMs, none still being written, no request
    // half read or on a connection still in its TLS handshake). A reply that
    // hangs for good and an open stream count as answered.
    bool ruhig() const;
    // Until ruhig() (real local I/O only); false when that does not come.
    bool ruheAbwarten(int grenzeMs = 20000);

    // Open streams (replies with offenHalten): more body, or their end.
    void stromSenden(const QByteArray& daten);
    void stroemeSchliessen();
    int offeneStroeme() const;

    QList<QWebSocket*> wsVerbindungen() const;
    static QString wsPfad(const QWebSocket* ws);
    QStringList wsNachrichten() const;
    void wsSendeAnAlle(const QString& text);
    void wsTrenneAlle();
    // Web-sockets opened from now on are a peer that has stopped answering:
    // the upgrade succeeds, then everything the client sends (pings
    // included) goes unanswered and unrecorded; wsSendeAnAlle still reaches them.
    void setzeWsStumm(bool stumm) { m_wsStumm = stumm; }
    // Web-sockets opened from now on get the upgrade answer and are then
    // handed to this (the test writes raw frames); nullptr: the normal server.
    void setzeWsRoh(std::function<void(QSslSocket*)> handler) { m_wsRoh = std::move(handler); }
    int wsStummeVerbindungen() const;

signals:
    void anfrageErhalten(const norvana::test::TestServer::Anfrage& anfrage);
    void wsVerbunden(QWebSocket* ws);
    void wsNachrichtErhalten(const QString& text);
    // The server has become idle (see ruhig()).
    void leerlauf();

private:
    struct Verbindung
    {
        Anfrage laufend;
        qint64 restKoerper = -1; // -1: waiting for a request head
        bool beschaeftigt = false;
        bool schliessen = false;
        bool wartetAufAntwort = false; // read, its reply not yet written
        bool ersteAnfrage = true;      // accepted, nothing read from it yet
    };
    struct Skript
    {
        QList<Antwort> folge;
        Handler handler;
        RohHandler roh;
        RohHandler nachKopf;
    };

    void neueVerbindungen();
    void lies(QSslSocket* socket);
    bool liesKopf(QSslSocket* socket, Verbindung& v);
    void beantworte(QSslSocket* socket, const Anfrage& anfrage);
    void schreibe(QSslSocket* socket, const Antwort& antwort, bool nurKopf);
    void lehneAb(QSslSocket* socket, int status);
    void uebergebeAnWebSocket(QSslSocket* socket);
    void stummUebernehmen(QSslSocket* socket, const Anfrage& anfrage, qsizetype kopfLaenge);
    void neueWebSockets();
    Antwort antwortFuer(const Anfrage& anfrage);
    void halteFest(const Anfrage& anfrage);
    void ruhePruefen();

    QSslServer* m_server = nullptr;
    QWebSocketServer* m_ws = nullptr;
    QHash<QSslSocket*, Verbindung> m_verbindungen;
    QMap<QPair<QString, QString>, Skript> m_skripte;
    Handler m_standard;
    QList<Anfrage> m_anfragen;
    QList<QPointer<QSslSocket>> m_stroeme;
    QList<QWebSocket*> m_wsVerbindungen;
    QList<QPointer<QSslSocket>> m_wsStumme;
    bool m_wsStumm = false;
    std::function<void(QSslSocket*)> m_wsRoh;
    QStringList m_wsNachrichten;
    int m_verbindungsZahl = 0;
    QList<QPointer<QSslSocket>> m_handschlaege;
    bool m_warRuhig = true;
};

// Every header's name as text, lower-cased, in the order sent.
inline QStringList kopfNamen(const TestServer::Anfrage& a)
{
    QStringList n;
    for (const auto& [name, wert] : a.headers)
        n << QString::fromLatin1(name).toLower();
    return n;
}

} // namespace norvana::test
