#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// The task endpoint /api/mitglied_aufgabe/member.php: staff have sent nothing yet.
class AufgabenEndpunkte
{
public:
    explicit AufgabenEndpunkte(StandinServer& server);

private:
    Antwort aufgabe(const Anfrage& anfrage);

    StandinServer& m_server;
};

} // namespace norvana::standin
