#pragma once

#include "StandinHilfen.h"

#include <optional>

namespace norvana::standin {

class StandinServer;

// The remedy follow-up endpoint /api/hm_folge/mitglied.php ("liste", "get",
// "antwort" and the multipart "rezept"). Three requests: a physiotherapy one
// at its first question that moves on with every answer as the server's does
// (after the times of day the board books the appointment at the next look);
// a speech-therapy one for the member's daughter whose appointment was
// yesterday, asking whether the new prescription came and then for a photo of
// it (after the upload it is checked and entered at the next look); and one
// finished two months ago.
class HmEndpunkte
{
public:
    explicit HmEndpunkte(StandinServer& server);

private:
    Antwort bedienen(const Anfrage& anfrage);
    Antwort antworten(const Json& koerper);
    Antwort rezept(const Anfrage& anfrage);
    Json* anfrage(qint64 id);
    // What staff do between two looks of the member.
    void weiter();

    StandinServer& m_server;
    Json m_anfragen;
    bool m_terminFaellig = false;
    bool m_pruefungFaellig = false;
};

} // namespace norvana::standin
