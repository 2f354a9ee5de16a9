#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// The calculator's history: one list for the stand-in's session, kept in memory.
class RechnerEndpunkte
{
public:
    static constexpr const char* VerlaufPfad = "/api/admin/rechner_verlauf.php";

    // Registers the path; the list lives in the handler.
    static void anbieten(StandinServer& server);
};

} // namespace norvana::standin
