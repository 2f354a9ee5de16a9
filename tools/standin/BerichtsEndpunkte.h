#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// What the client reports on its own: logs, the start-up log, diagnostics,
// security events and battery telemetry. The console learns only how much
// arrived, never what; with a report folder each body lands there as it came,
// so that a test can read what the client sent.
class BerichtsEndpunkte
{
public:
    static void anbieten(StandinServer& server);

    // 200 {"success": true} for a non-empty body, 400 otherwise.
    static Antwort annehmen(StandinServer& server, const QString& art, const Anfrage& anfrage);
};

} // namespace norvana::standin
