#pragma once

#include "BefreiungAufgabe.h"
#include "StandinHilfen.h"

namespace norvana::standin {

class StandinServer;

// The task endpoint /api/mitglied_aufgabe/member.php: every signed-in member
// has a few tasks that staff sent.
// The sick-note task (101) can be walked step by step: the stand-in keeps its
// state in memory and moves it on for each answer, as the server does. The
// exemption application (103) lives in BefreiungAufgabe. The other demo
// tasks are made anew for each reply, dated from today.
class AufgabenEndpunkte
{
public:
    explicit AufgabenEndpunkte(StandinServer& server);

private:
    Antwort aufgabe(const Anfrage& anfrage);
    // The short question's answers: they change the question and may make a sick-note task.
    std::optional<Antwort> auFrageAktion(const QString& aktion, const Json& koerper);
    void auFrageEinordnen(Json& offen, Json& erledigt) const;
    // The answers of the sick-note task; none for any other action.
    std::optional<Antwort> krankmeldungSchritt(const QString& aktion, const Json& koerper);
    Json& krank();

    StandinServer& m_server;
    std::optional<Json> m_krank;
    // What the member answered so far (null: not yet), and the sick-note task it made.
    Json m_auFrageStand;
    Json m_auNeu;
    BefreiungAufgabe m_befreiung;
};

} // namespace norvana::standin
