#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// What the offline watcher and the latency measurement probe: HEAD requests, any answer counts.
class ErreichbarkeitEndpunkte
{
public:
    explicit ErreichbarkeitEndpunkte(StandinServer& server);

    static constexpr const char* LatenzPfad = "/api/auth/heartbeat_app.php";
};

} // namespace norvana::standin
