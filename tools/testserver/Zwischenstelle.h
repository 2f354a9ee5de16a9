#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace norvana::test {

// A TCP relay on 127.0.0.1 in front of a local server, as a middle box that
// keeps its side of a connection open: what the server sends reaches the
// client, the server's close does not. The client's connection stays open
// after the server has gone (a TLS close_notify passes, the TCP close does
// not), and what the client sends after that goes nowhere.
class Zwischenstelle : public QObject
{
    Q_OBJECT
public:
    explicit Zwischenstelle(quint16 zielPort, QObject* parent = nullptr);
    ~Zwischenstelle() override;

    bool starten();
    quint16 port() const;
    QUrl basis() const; // https://127.0.0.1:PORT
    // Connections whose server side has closed.
    int geschlossen() const { return m_geschlossen; }

private:
    void neueVerbindung();

    QTcpServer* m_server = nullptr;
    quint16 m_ziel;
    int m_geschlossen = 0;
};

} // namespace norvana::test
