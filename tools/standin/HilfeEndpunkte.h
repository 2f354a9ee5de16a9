#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// Problem reports from the help pages: public, sent by members and visitors
// alike, with neither token nor device key. The stand-in keeps nothing; it
// tells the console that a report arrived.
class HilfeEndpunkte
{
public:
    static constexpr const char* BerichtPfad = "/api/public/bug_report.php";

    // Registers the paths; the handlers need nothing of this class afterwards.
    static void anbieten(StandinServer& server);

    // {"description": text, "mitgliedernummer"?: text} -> {"success": true, "message", "report_id"}.
    static Antwort bericht(StandinServer& server, const Anfrage& anfrage, int nummer);
};

} // namespace norvana::standin
