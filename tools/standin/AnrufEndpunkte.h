#pragma once

#include "StandinHilfen.h"

#include <QStringList>

namespace norvana::standin {

class StandinServer;

// Relay credentials for calls under /api/auth/: short-lived TURN user names
// signed with the secret the local relay shares (coturn's "use-auth-secret").
class AnrufEndpunkte
{
public:
    static constexpr const char* ZugangPfad = "/api/auth/turn_credentials.php";
    static constexpr int Lebensdauer = 86400;

    struct Zugang
    {
        QStringList uris;
        QString name;
        QString passwort;
    };

    static void anbieten(StandinServer& server);

    // -> {"uris": [...], "username": "<expiry>:<member>", "password": base64 HMAC-SHA1, "ttl"}; 401 when not signed in.
    static Antwort zugang(StandinServer& server, const Anfrage& anfrage);
    // Credentials for one user, signed with the server's relay secret.
    static Zugang zugangFuer(const StandinServer& server, const QString& nutzer);
};

} // namespace norvana::standin
