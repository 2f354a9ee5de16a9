#pragma once

#include "TestZertifikate.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"

#include <QUrl>

#include <norvana/BuildSettings.h>

namespace norvana::test {

// Lets the pinned clients made from now on trust the local test authority
// (development builds only; false elsewhere, and the test should skip).
inline bool vertraueTestAutoritaet()
{
#ifdef NORVANA_DEV_TRUST
    return HttpClientFactory::setzeZusatzWurzel(TestZertifikate::test().ca);
#else
    return false;
#endif
}

// Points the server clients at a local server ("https://127.0.0.1:PORT" + "/api").
inline void serverAuf(const QUrl& basis)
{
#ifdef NORVANA_DEV_TRUST
    ServerAdresse::setzeApiBasis(basis.isEmpty() ? QUrl() : basis.resolved(QUrl(QStringLiteral("/api"))));
#else
    Q_UNUSED(basis)
#endif
}

} // namespace norvana::test
