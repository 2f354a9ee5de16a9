#include "models/account/AnmeldeAntwort.h"

namespace norvana {

std::optional<AnmeldeAntwort> AnmeldeAntwort::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    AnmeldeAntwort a;
    if (json::wahrheit(antwort, "success") == true) {
        const Json* daten = json::feld(antwort, "data");
        const Json& nutzlast = daten ? *daten : antwort;
        if (!nutzlast.is_object())
            return std::nullopt;
        if (json::wahrheit(nutzlast, "auto_approved") == true) {
            a.art = Art::freigegeben;
            a.freigabe = FreigabeUebergabe::ausJson(nutzlast);
            return a;
        }
        a.art = Art::freigabeNoetig;
        a.requestToken = json::text(nutzlast, "request_token");
        a.mitgliedName = json::text(nutzlast, "member_name");
        return a;
    }
    a.austritt = AustrittStand::ausAnmeldung(antwort);
    if (a.austritt) {
        a.art = Art::abschied;
        return a;
    }
    a.meldung = json::text(antwort, "message");
    return a;
}

} // namespace norvana
