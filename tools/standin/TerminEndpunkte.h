#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// The member's appointments under /api/termine/: two upcoming ones, the first
// tomorrow and still awaiting the member's answer.
class TerminEndpunkte
{
public:
    explicit TerminEndpunkte(StandinServer& server);

private:
    Antwort meineTermine(const Anfrage& anfrage);

    StandinServer& m_server;
};

} // namespace norvana::standin
