#pragma once

#include <QString>
#include <QUrl>

#include <norvana/BuildSettings.h>

namespace norvana {

// Where the association's server is: the API base address of the build
// ("https://host[:port]/api") and the endpoint addresses on its host.
class ServerAdresse
{
public:
    static QUrl apiBasis();
    // The base address's host part followed by pfad ("/api/logs/x.php", may
    // carry a query after "?").
    static QUrl endpunkt(const QString& pfad);
    // The live channel's web socket: the build's address, or "wss" on the
    // host and port of an API base address set by a test.
    static QUrl liveKanal();

#ifdef NORVANA_DEV_TRUST
    // Tests: the local test server instead; an empty address restores the build's.
    static void setzeApiBasis(const QUrl& basis);
#endif
};

} // namespace norvana
