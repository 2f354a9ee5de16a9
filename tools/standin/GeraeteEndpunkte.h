#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// Device registration and validation under /api/device/.
class GeraeteEndpunkte
{
public:
    explicit GeraeteEndpunkte(StandinServer& server);

    static constexpr const char* RegistrierPfad = "/api/device/register.php";
    static constexpr const char* PruefPfad = "/api/device/validate.php";

private:
    Antwort registrieren(const Anfrage& anfrage);
    Antwort pruefen(const Anfrage& anfrage);

    StandinServer& m_server;
};

} // namespace norvana::standin
