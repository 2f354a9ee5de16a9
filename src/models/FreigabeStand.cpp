#include "models/FreigabeStand.h"

namespace norvana {

std::optional<FreigabeStand> FreigabeStand::ausJson(const Json& antwort)
{
    if (!antwort.is_object())
        return std::nullopt;
    std::optional<QString> status = json::text(antwort, "status");
    const Json* daten = json::feld(antwort, "data");
    if (!status && daten)
        status = json::text(*daten, "status");
    FreigabeStand f;
    if (status == QLatin1String("approved")) {
        f.entscheidung = Entscheidung::approved;
        f.freigabe = FreigabeUebergabe::ausJson(daten ? *daten : antwort);
    } else if (status == QLatin1String("denied")) {
        f.entscheidung = Entscheidung::denied;
    } else if (status == QLatin1String("expired")) {
        f.entscheidung = Entscheidung::expired;
    }
    return f;
}

} // namespace norvana
