#include "models/vollmacht/KkVollmachtAntwort.h"

namespace norvana {

std::optional<KkVollmachtAntwort> KkVollmachtAntwort::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    KkVollmachtAntwort a;
    a.erfolg = json::wahrheit(antwort, "success") == true;
    a.anfrage = KkVollmachtAnfrage::ausAntwort(antwort);
    a.code = json::text(antwort, "code");
    return a;
}

} // namespace norvana
