#pragma once

#include "TestZertifikate.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"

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

} // namespace norvana::test
