#include "models/BefreiungAntrag.h"

#include "models/AufgabeWerte.h"

namespace norvana {

BefreiungAntrag BefreiungAntrag::ausJson(const Json& aufgabe)
{
    BefreiungAntrag b;
    b.jahr = _ganz(aufgabe, "jahr");
    if (const Json* kasse = json::feld(aufgabe, "kasse"); kasse && kasse->is_object())
        b.kasse = _text(*kasse, "name");
    if (const Json* termin = json::feld(aufgabe, "termin"); termin && termin->is_object())
        if (const auto datum = aufgabeDatum(*termin, "datum"))
            b.termin = Termin{*datum, _text(*termin, "zeit")};
    return b;
}

} // namespace norvana
