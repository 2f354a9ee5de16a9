#pragma once

#include "StandinHilfen.h"

#include <optional>

namespace norvana::standin {

class StandinServer;

// The ergotherapy endpoint /api/ergo_anfrage/mitglied.php ("liste", "get",
// "antwort", "vo_kopie_widerrufen"): one request for the member's daughter
// that moves on with every answer as the server's does, from the first
// question to the practice search.
class ErgoEndpunkte
{
public:
    explicit ErgoEndpunkte(StandinServer& server);

private:
    Antwort bedienen(const Anfrage& anfrage);
    Antwort antworten(const Json& koerper);
    Json& anfrage();

    StandinServer& m_server;
    std::optional<Json> m_anfrage;
};

} // namespace norvana::standin
