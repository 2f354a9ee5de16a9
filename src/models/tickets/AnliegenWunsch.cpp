#include "models/tickets/AnliegenWunsch.h"
#include "models/tickets/AnliegenFrage.h"
#include "models/tickets/AnliegenWerte.h"

namespace norvana {

std::optional<AnliegenWunsch> AnliegenWunsch::ausJson(const Json& objekt)
{
    using namespace anliegen;
    const auto begleitung = anliegenBegleitungVon(feld(objekt, "begleitung"));
    const auto zeitArt = anliegenZeitArtVon(feld(objekt, "zeit_art"));
    if (!begleitung || !zeitArt)
        return std::nullopt;
    AnliegenWunsch w;
    w.begleitung = *begleitung;
    w.uebersetzung = jaNein(feld(objekt, "uebersetzung"));
    w.begleiter = jaNein(feld(objekt, "begleiter"));
    w.zeitArt = *zeitArt;
    w.zeitVon = AnliegenFrage::_uhr(feld(objekt, "zeit_von"));
    w.zeitBis = AnliegenFrage::_uhr(feld(objekt, "zeit_bis"));
    return w;
}

} // namespace norvana
