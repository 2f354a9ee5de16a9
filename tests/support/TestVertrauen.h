#pragma once

#include "TestZertifikate.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"

#include <QTcpServer>
#include <QUrl>

namespace norvana::test {

// Lets the pinned clients made from now on trust the local test authority.
inline bool vertraueTestAutoritaet()
{
    return HttpClientFactory::setzeZusatzWurzel(TestZertifikate::test().ca);
}

// Points the server clients at a local server ("https://127.0.0.1:PORT" + "/api").
inline void serverAuf(const QUrl& basis)
{
    ServerAdresse::setzeApiBasis(basis.isEmpty() ? QUrl() : basis.resolved(QUrl(QStringLiteral("/api"))));
}

// A local port on which nothing listens.
inline quint16 freierPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

} // namespace norvana::test
