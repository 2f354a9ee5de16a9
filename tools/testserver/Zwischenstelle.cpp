#include "Zwischenstelle.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace norvana::test {

Zwischenstelle::Zwischenstelle(quint16 zielPort, QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this)), m_ziel(zielPort)
{
    connect(m_server, &QTcpServer::newConnection, this, &Zwischenstelle::neueVerbindung);
}

Zwischenstelle::~Zwischenstelle() = default;

bool Zwischenstelle::starten()
{
    return m_server->listen(QHostAddress::LocalHost);
}

quint16 Zwischenstelle::port() const
{
    return m_server->serverPort();
}

QUrl Zwischenstelle::basis() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port()));
}

void Zwischenstelle::neueVerbindung()
{
    while (QTcpSocket* kunde = m_server->nextPendingConnection()) {
        auto* ziel = new QTcpSocket(kunde);
        // Until the server side is connected, and after it has closed (then dropped).
        auto wartend = std::make_shared<QByteArray>();
        auto zielWeg = std::make_shared<bool>(false);
        QPointer<QTcpSocket> k(kunde);
        connect(kunde, &QTcpSocket::readyRead, kunde, [kunde, ziel, wartend, zielWeg] {
            const QByteArray neu = kunde->readAll();
            if (*zielWeg)
                return;
            if (ziel->state() == QAbstractSocket::ConnectedState)
                ziel->write(neu);
            else
                *wartend += neu;
        });
        connect(ziel, &QTcpSocket::connected, ziel, [ziel, wartend] {
            if (!wartend->isEmpty())
                ziel->write(std::exchange(*wartend, {}));
        });
        connect(ziel, &QTcpSocket::readyRead, ziel, [ziel, k] {
            const QByteArray neu = ziel->readAll();
            if (k)
                k->write(neu);
        });
        connect(ziel, &QTcpSocket::disconnected, this, [this, ziel, k, zielWeg] {
            if (ziel->bytesAvailable() > 0 && k)
                k->write(ziel->readAll());
            *zielWeg = true;
            ++m_geschlossen;
        });
        connect(kunde, &QTcpSocket::disconnected, kunde, [kunde] { kunde->deleteLater(); });
        ziel->connectToHost(QHostAddress::LocalHost, m_ziel);
    }
}

} // namespace norvana::test
