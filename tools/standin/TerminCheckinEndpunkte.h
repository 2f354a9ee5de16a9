#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;
class TerminDemo;

// /api/termin_checkin/mitglied.php: the check-in state ("lesen") and short-lived
// check-in and check-out codes ("code") of appointments with a companion.
class TerminCheckinEndpunkte
{
public:
    TerminCheckinEndpunkte(StandinServer& server, TerminDemo& demo);

    static constexpr int gueltigSekunden = 120;

private:
    Antwort bedienen(const Anfrage& anfrage);

    StandinServer& m_server;
    TerminDemo& m_demo;
};

} // namespace norvana::standin
