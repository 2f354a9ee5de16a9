#include "models/Rueckmeldung.h"

namespace norvana {

std::optional<Rueckmeldung> Rueckmeldung::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    Rueckmeldung r;
    if (const Json* erfolg = json::feld(antwort, "success")) {
        if (!erfolg->is_boolean())
            return std::nullopt;
        r.erfolg = erfolg->get<bool>();
    }
    if (const Json* meldung = json::feld(antwort, "message"); meldung && !meldung->is_null()) {
        r.meldung = json::alsText(antwort, "message");
        if (!r.meldung)
            return std::nullopt;
    }
    return r;
}

Json Rueckmeldung::toJson() const
{
    Json j{{"success", erfolg}};
    if (meldung)
        j["message"] = json::s(*meldung);
    return j;
}

} // namespace norvana
