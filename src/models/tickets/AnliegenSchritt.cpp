#include "models/tickets/AnliegenSchritt.h"
#include "models/tickets/AnliegenWerte.h"

namespace norvana {

std::optional<AnliegenSchritt> AnliegenSchritt::ausJson(const Json& objekt)
{
    using namespace anliegen;
    AnliegenSchritt s;
    s.nr = zahl(feld(objekt, "nr"));
    s.schluessel = text(feld(objekt, "schluessel"));
    if (s.nr < 1 || s.schluessel.isEmpty())
        return std::nullopt;
    s.titel = text(feld(objekt, "titel"));
    s.wer = anliegenWerVon(feld(objekt, "wer"));
    s.farbe = anliegenFarbe(feld(objekt, "farbe"));
    s.erreicht = jaNein(feld(objekt, "erreicht"));
    s.erreichtAm = zeit(feld(objekt, "erreicht_am"));
    s.zeitBekannt = jaNein(feld(objekt, "zeit_bekannt"));
    return s;
}

} // namespace norvana
