#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;
class TerminDemo;

// /api/termin_allein/mitglied.php: after an appointment without a companion,
// whether it took place.
class TerminAlleinEndpunkte
{
public:
    TerminAlleinEndpunkte(StandinServer& server, TerminDemo& demo);

private:
    Antwort bedienen(const Anfrage& anfrage);

    StandinServer& m_server;
    TerminDemo& m_demo;
};

} // namespace norvana::standin
