#pragma once

#include <QHostAddress>
#include <QTcpServer>

namespace norvana::test {

// A local port that nobody listens on: the server that held it closes on return.
inline quint16 freierPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace norvana::test
