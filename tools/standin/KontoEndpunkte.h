#pragma once

#include "StandinDaten.h"
#include "StandinHilfen.h"

#include <optional>

namespace norvana::standin {

class StandinServer;

// The signed-in member's account, profile, devices, sessions and heartbeat under /api/auth/.
class KontoEndpunkte
{
public:
    explicit KontoEndpunkte(StandinServer& server);

private:
    // The signed-in member, or the refusal to send instead.
    struct Zugriff
    {
        const StandinDaten::Mitglied* mitglied = nullptr;
        StandinDaten::Sitzung* sitzung = nullptr;
        Json koerper = Json::object();
        std::optional<Antwort> abgelehnt;
    };
    Zugriff pruefe(const Anfrage& anfrage, bool mitKoerper);

    Antwort kontoStand(const Anfrage& anfrage);
    Antwort profil(const Anfrage& anfrage);
    Antwort geraete(const Anfrage& anfrage);
    Antwort sitzungen(const Anfrage& anfrage);
    Antwort sitzungBeenden(const Anfrage& anfrage);
    Antwort verwarnungen(const Anfrage& anfrage);
    Antwort dokumente(const Anfrage& anfrage);
    Antwort herzschlag(const Anfrage& anfrage);
    Antwort profilAendern(const Anfrage& anfrage);
    Antwort emailAendern(const Anfrage& anfrage);
    Antwort dokumentLaden(const Anfrage& anfrage);
    Antwort dokumentAnnehmen(const Anfrage& anfrage);

    StandinServer& m_server;
};

} // namespace norvana::standin
