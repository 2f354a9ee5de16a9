#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;
class TerminDemo;

// /api/termin_treffpunkt/mitglied.php: the member chooses where to meet the companion.
class TerminTreffpunktEndpunkte
{
public:
    TerminTreffpunktEndpunkte(StandinServer& server, TerminDemo& demo);

private:
    Antwort bedienen(const Anfrage& anfrage);

    StandinServer& m_server;
    TerminDemo& m_demo;
};

} // namespace norvana::standin
