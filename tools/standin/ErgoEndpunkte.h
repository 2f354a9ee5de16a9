#pragma once

#include "StandinHilfen.h"

#include <optional>

namespace norvana::standin {

class StandinServer;

// The ergotherapy endpoint /api/ergo_anfrage/mitglied.php ("liste", "get",
// "antwort", "vo_kopie_widerrufen"): one request for the member's daughter
// that moves on with every answer as the server's does, from the first
// question to the practice search; at the next look after the search a
// practice offers the first appointment ("t1"), which also stands in the
// member's calendar, and the appointment questions follow. The consent to
// send the prescription copy stands from the upload and can be revoked.
class ErgoEndpunkte
{
public:
    explicit ErgoEndpunkte(StandinServer& server);

private:
    Antwort bedienen(const Anfrage& anfrage);
    Antwort antworten(const Json& koerper);
    Json& anfrage();
    void terminAnbieten();
    Antwort terminAntworten(const Json& koerper, const QString& schritt);

    StandinServer& m_server;
    std::optional<Json> m_anfrage;
    bool m_angebotFaellig = false;
};

} // namespace norvana::standin
