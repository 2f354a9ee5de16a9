#pragma once

#include "StandinHilfen.h"
#include "TerminDemo.h"

#include <memory>

namespace norvana::standin {

class StandinServer;
class TerminAlleinEndpunkte;
class TerminAnreiseEndpunkte;
class TerminCheckinEndpunkte;
class TerminTreffpunktEndpunkte;

// The member's appointments under /api/termine/ (list and reply); it keeps
// the demo appointments and the families that answer about them: meeting
// point, attendance, check-in, travel and on-my-way.
class TerminEndpunkte
{
public:
    explicit TerminEndpunkte(StandinServer& server);
    ~TerminEndpunkte();

    TerminDemo& demo() { return m_demo; }

private:
    Antwort meineTermine(const Anfrage& anfrage);
    Antwort antworten(const Anfrage& anfrage);

    StandinServer& m_server;
    TerminDemo m_demo;
    std::unique_ptr<TerminTreffpunktEndpunkte> m_treffpunkt;
    std::unique_ptr<TerminAlleinEndpunkte> m_allein;
    std::unique_ptr<TerminCheckinEndpunkte> m_checkin;
    std::unique_ptr<TerminAnreiseEndpunkte> m_anreise;
};

} // namespace norvana::standin
