#pragma once

#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// The task endpoint /api/mitglied_aufgabe/member.php and the "liste" and "get"
// actions of the three request endpoints (ergotherapy, radiology, remedy
// prescription): every signed-in member has a few tasks that staff sent.
// Nothing is written back yet; the demo tasks are made anew for each reply,
// dated from today.
class AufgabenEndpunkte
{
public:
    explicit AufgabenEndpunkte(StandinServer& server);

private:
    enum class Art { ergo, rad, hm };

    Antwort aufgabe(const Anfrage& anfrage);
    Antwort anfrage(Art art, const Anfrage& anfrage);
    // The short question's answers: they change the question and may make a sick-note task.
    std::optional<Antwort> auFrageAktion(const QString& aktion, const Json& koerper);
    void auFrageEinordnen(Json& offen, Json& erledigt) const;

    StandinServer& m_server;
    // What the member answered so far (null: not yet), and the sick-note task it made.
    Json m_auFrageStand;
    Json m_auNeu;
};

} // namespace norvana::standin
