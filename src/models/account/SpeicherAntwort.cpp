#include "models/account/SpeicherAntwort.h"

namespace norvana {

std::optional<SpeicherAntwort> SpeicherAntwort::ausJson(const Json& antwort)
{
    SpeicherAntwort a;
    a.erfolg = json::wahrheit(antwort, "success") == true;
    if (a.erfolg)
        return a;
    const Json* m = json::feld(antwort, "message");
    if (!m || m->is_null())
        return a;
    if (!m->is_string())
        return std::nullopt;
    a.meldung = json::q(m->get<std::string>());
    return a;
}

} // namespace norvana
