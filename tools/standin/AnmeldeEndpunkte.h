#pragma once

#include "StandinDaten.h"
#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// Sign-in by device approval and the token refresh.
class AnmeldeEndpunkte
{
public:
    explicit AnmeldeEndpunkte(StandinServer& server);

    static constexpr const char* AnfragePfad = "/api/auth/login_request.php";
    static constexpr const char* FreigabePfad = "/api/auth/check_approval.php";
    static constexpr const char* ErneuerungPfad = "/api/auth/refresh.php";
    // The message of the HTTP 500 a failing sign-in request answers with.
    static constexpr const char* FehlerText = "Interner Serverfehler. Bitte später erneut versuchen.";

private:
    Antwort anmeldung(const Anfrage& anfrage);
    Antwort freigabeStand(const Anfrage& anfrage);
    Antwort erneuerung(const Anfrage& anfrage);
    // What staff do after the configured delay.
    void erteile(const QString& token);

    Json angemeldetDaten(const StandinDaten::Mitglied& mitglied, const StandinDaten::Sitzung& sitzung) const;

    StandinServer& m_server;
};

} // namespace norvana::standin
