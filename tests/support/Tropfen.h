#pragma once

#include "utils/Zeitgeber.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSslSocket>
#include <algorithm>
#include <memory>

namespace norvana::test {

// A server that trickles: writes daten stueck bytes at a time, one piece
// every abstandMs on the program's clock (a test's fake clock drives it).
inline void tropfen(QSslSocket* s, QByteArray daten, int stueck, qint64 abstandMs)
{
    auto rest = std::make_shared<QByteArray>(std::move(daten));
    QPointer<QSslSocket> socket(s);
    auto* uhrwerk = new Zeitgeber(s);
    QObject::connect(uhrwerk, &Zeitgeber::timeout, s, [socket, rest, stueck] {
        if (socket && !rest->isEmpty()) {
            socket->write(rest->left(stueck));
            rest->remove(0, stueck);
        }
    });
    uhrwerk->start(abstandMs);
}

// A server that sends as fast as the socket takes it: menge bytes in all,
// or without end when menge is negative. Refilled whenever most of what it
// holds has gone out.
inline void fluten(QSslSocket* s, qint64 menge, char fuellung = 'f')
{
    auto rest = std::make_shared<qint64>(menge);
    QPointer<QSslSocket> socket(s);
    const auto nachlegen = [socket, rest, fuellung] {
        constexpr qint64 stueck = 256 * 1024;
        if (!socket || *rest == 0 || socket->bytesToWrite() + socket->encryptedBytesToWrite() >= 2 * stueck)
            return;
        const qint64 n = *rest < 0 ? stueck : std::min(stueck, *rest);
        socket->write(QByteArray(n, fuellung));
        if (*rest > 0)
            *rest -= n;
    };
    QObject::connect(s, &QSslSocket::encryptedBytesWritten, s, nachlegen);
    nachlegen();
}

} // namespace norvana::test
