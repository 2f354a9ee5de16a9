#pragma once

#include "StandinHilfen.h"

#include <optional>

namespace norvana::standin {

class StandinServer;

// The radiology endpoint /api/rad_anfrage/mitglied.php ("liste", "get",
// "antwort"): one referral to an MRT that walks the questions f1 to fu as
// the server does; after them the search writes to the practices. At the
// next look one practice has booked an appointment and the referral question
// is asked once more; every look after that finds the next practice answered.
class RadEndpunkte
{
public:
    explicit RadEndpunkte(StandinServer& server);

private:
    Antwort bedienen(const Anfrage& anfrage);
    Antwort antworten(const Json& koerper);
    Json& anfrage();
    // What the practices answered since the last look.
    void weiterSuchen();

    StandinServer& m_server;
    std::optional<Json> m_anfrage;
    int m_blicke = 0;
    bool m_nachgefragt = false;
};

} // namespace norvana::standin
