#include "models/aufgaben/PortoHeute.h"

#include "models/aufgaben/AufgabeWerte.h"

namespace norvana {

std::optional<PortoHeute> PortoHeute::ausJson(const Json& antwort)
{
    if (json::wahrheit(antwort, "success") != true)
        return std::nullopt;
    const Json* porto = json::feld(antwort, "porto");
    // The prices may also stand beside "success".
    const Json& preise = porto && porto->is_object() ? *porto : antwort;
    const auto standard = _ganz(preise, "standardbrief_cent");
    auto einschreiben = _ganz(preise, "einschreiben_cent");
    if (!einschreiben)
        einschreiben = _ganz(preise, "einwurf_einschreiben_cent");
    if (!standard || !einschreiben)
        return std::nullopt;
    return PortoHeute{*standard, *einschreiben};
}

} // namespace norvana
