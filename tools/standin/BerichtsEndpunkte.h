#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// What the client reports on its own: logs, the start-up log, diagnostics,
// security events and battery telemetry. The stand-in keeps none of it and
// tells the console only how much arrived, never what.
class BerichtsEndpunkte
{
public:
    static void anbieten(StandinServer& server);

    // 200 {"success": true} for a non-empty body, 400 otherwise.
    static Antwort annehmen(StandinServer& server, const QString& art, const Anfrage& anfrage);
};

} // namespace norvana::standin
