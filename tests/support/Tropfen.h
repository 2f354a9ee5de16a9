#pragma once

#include "utils/Zeitgeber.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSslSocket>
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

} // namespace norvana::test
