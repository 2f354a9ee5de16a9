#include "models/kontakt/KontaktCodeAntwort.h"

#include "utils/verifizierung/LeseRegeln.h"

namespace norvana {

std::optional<KontaktCodeAntwort> KontaktCodeAntwort::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    KontaktCodeAntwort a;
    a.ok = lesen::flag(antwort, "success");
    a.zielKurz = lesen::text(antwort, "ziel_kurz");
    a.wartenSekunden = lesen::zahl(antwort, "warten_sekunden");
    a.meldung = lesen::text(antwort, "message");
    return a;
}

} // namespace norvana
