#pragma once

#include "services/network/HttpClient.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <chrono>
#include <memory>
#include <optional>

#include <norvana/BuildSettings.h>

namespace norvana {

class PinnedTrustSet;

// Makes the HTTPS clients of the program.
//
// connectionTimeout bounds making the connection (TCP and TLS handshake) and
// ends the request with TransportFehler (Art::verbindung, "... timed out").
// idleTimeout is how long an unused kept-alive connection stays open. Both run
// on the program clock.
//
// Development builds (NORVANA_DEV_TRUST) trust exactly one extra root besides:
// read from build::zusatzWurzelDatei() at first use, or set by a test with
// setzeZusatzWurzel(). The system-store clients trust it only for the server's
// own host and port, there with the pinned roots instead of the whole store.
//
// A client's roots are those in force when it is made; they are read and its
// TLS set up when its first connection needs them (after the host was found).
class HttpClientFactory
{
public:
    // The client of every part that talks to the association's server: trusts
    // only the ISRG roots compiled into the program, never the system store.
    // When that set cannot be built, the client refuses every request with a
    // TLS TransportFehler and nothing is sent.
    static std::unique_ptr<HttpClient> createPinnedHttpClient(
        std::chrono::milliseconds connectionTimeout = std::chrono::seconds(15),
        std::chrono::milliseconds idleTimeout = std::chrono::seconds(15));
    // The same on a given trust set (tests).
    static std::unique_ptr<HttpClient> createPinnedHttpClient(const PinnedTrustSet& satz,
                                                              std::chrono::milliseconds connectionTimeout,
                                                              std::chrono::milliseconds idleTimeout);

    // The pinned client's TLS configuration, for connections to the server
    // that are no HTTP requests (the live channel's web socket); nullopt when
    // the set cannot be built (nothing may then be connected).
    static std::optional<QSslConfiguration> pinnedSslConfiguration();
    static std::optional<QSslConfiguration> pinnedSslConfiguration(const PinnedTrustSet& satz);

    // On the operating system's trust store, 15 s / 15 s: the update service only.
    static std::unique_ptr<HttpClient> createDefaultHttpClient();
    // The same with other time-outs (the latency probe: 5 s to connect).
    static std::unique_ptr<HttpClient> createDefaultHttpClient(std::chrono::milliseconds connectionTimeout,
                                                               std::chrono::milliseconds idleTimeout);

#ifdef NORVANA_DEV_TRUST
    // Replaces the one extra trusted root for clients made from now on
    // (tests: the local test authority); a null certificate removes it.
    // Refuses one that is not self-signed.
    static bool setzeZusatzWurzel(const QSslCertificate& wurzel);
    // Adds a root to what the system-store clients trust, as if the
    // operating system held it (tests: a company proxy's authority, which
    // the pinned clients must still refuse); a null certificate removes it.
    static void setzeSystemZusatz(const QSslCertificate& wurzel);
#endif
};

} // namespace norvana
