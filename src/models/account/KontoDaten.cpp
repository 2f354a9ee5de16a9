#include "models/account/KontoDaten.h"

#include "models/account/MitgliedProfil.h"

namespace norvana {

std::optional<KontoDaten> KontoDaten::ausJson(const Json& antwort)
{
    if (json::wahrheit(antwort, "success") != true)
        return std::nullopt;
    const Json* daten = json::feld(antwort, "data");
    const Json& q = daten && !daten->is_null() ? *daten : antwort;
    KontoDaten k;
    k.createdAt = MitgliedProfil::textForm(q, "created_at");
    k.lastLogin = MitgliedProfil::textForm(q, "last_login");
    k.deactivatedAt = MitgliedProfil::textForm(q, "deactivated_at");
    k.deactivationReason = MitgliedProfil::textForm(q, "deactivation_reason");
    k.role = MitgliedProfil::textForm(q, "role");
    k.name = MitgliedProfil::textForm(q, "name");
    k.email = MitgliedProfil::textForm(q, "email");
    return k;
}

} // namespace norvana
