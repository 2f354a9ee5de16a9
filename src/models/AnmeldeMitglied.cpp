#include "models/AnmeldeMitglied.h"

namespace norvana {

namespace {

// Absent or null gives the default; any other non-text refuses the record.
bool wahlText(const Json& wert, const char* schluessel, QString& ziel)
{
    const Json* f = json::feld(wert, schluessel);
    if (!f || f->is_null())
        return true;
    if (!f->is_string())
        return false;
    ziel = json::q(f->get<std::string>());
    return true;
}

} // namespace

std::optional<AnmeldeMitglied> AnmeldeMitglied::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const auto name = json::text(wert, "name");
    const auto nummer = json::text(wert, "mitgliedernummer");
    if (!name || !nummer)
        return std::nullopt;
    AnmeldeMitglied m;
    m.name = *name;
    m.nummer = *nummer;
    if (!wahlText(wert, "email", m.email) || !wahlText(wert, "status", m.status))
        return std::nullopt;
    return m;
}

Json AnmeldeMitglied::toJson() const
{
    return {{"name", json::s(name)}, {"mitgliedernummer", json::s(nummer)}, {"email", json::s(email)},
            {"status", json::s(status)}};
}

} // namespace norvana
