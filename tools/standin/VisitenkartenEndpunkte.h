#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// Ten fresh codes for a sheet of business cards; the staff console can make
// the stand-in refuse with HTTP 429 as the server does after 30 sheets a day.
class VisitenkartenEndpunkte
{
public:
    static constexpr const char* CodesPfad = "/api/member/visitenkarte_codes.php";

    static void anbieten(StandinServer& server);
    // Every stand-in of this process refuses (true) or hands out codes again (false).
    static void setzeTageslimit(bool erreicht);
    static bool tageslimit();
};

} // namespace norvana::standin
