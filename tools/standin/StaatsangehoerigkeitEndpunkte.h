#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// The citizenship list under /api/member/: the same for members and for
// people who register (no token needed), grouped by continent by the client.
class StaatsangehoerigkeitEndpunkte
{
public:
    static constexpr const char* ListePfad = "/api/member/staatsangehoerigkeiten_list.php";

    static void anbieten(StandinServer& server);
    // {"success": true, "data": [{"bezeichnung", "kontinent"}, ...]}.
    static Json liste();
};

} // namespace norvana::standin
