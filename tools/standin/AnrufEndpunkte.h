#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// Relay credentials for calls under /api/auth/: short-lived TURN user names
// signed with a secret made at each start, as a relay with a shared secret checks them.
class AnrufEndpunkte
{
public:
    static constexpr const char* ZugangPfad = "/api/auth/turn_credentials.php";
    static constexpr int Lebensdauer = 86400;

    static void anbieten(StandinServer& server);

    // -> {"uris": [...], "username": "<expiry>:<member>", "password": base64 HMAC-SHA1, "ttl"}; 401 when not signed in.
    static Antwort zugang(StandinServer& server, const Anfrage& anfrage, const QByteArray& geheimnis);
};

} // namespace norvana::standin
