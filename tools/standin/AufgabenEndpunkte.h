#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// The task endpoint /api/mitglied_aufgabe/member.php and the "liste" and "get"
// actions of the three request endpoints (ergotherapy, radiology, remedy
// prescription): every signed-in member has a few tasks that staff sent.
// The sick-note task (101) can be walked step by step: the stand-in keeps its
// state in memory and moves it on for each answer, as the server does. The
// other demo tasks are made anew for each reply, dated from today.
class AufgabenEndpunkte
{
public:
    explicit AufgabenEndpunkte(StandinServer& server);

private:
    enum class Art { ergo, rad, hm };

    Antwort aufgabe(const Anfrage& anfrage);
    Antwort anfrage(Art art, const Anfrage& anfrage);
    // The answers of the sick-note task; none for any other action.
    std::optional<Antwort> krankmeldungSchritt(const QString& aktion, const Json& koerper);
    Json& krank();

    StandinServer& m_server;
    std::optional<Json> m_krank;
};

} // namespace norvana::standin
