#include "models/AnmeldeFreigabe.h"

namespace norvana {

std::optional<AnmeldeFreigabe> AnmeldeFreigabe::ausJson(const Json& wert)
{
    if (!wert.is_object())
        return std::nullopt;
    const Json* user = json::feld(wert, "user");
    std::optional<AnmeldeMitglied> mitglied = user ? AnmeldeMitglied::ausJson(*user) : std::nullopt;
    const auto token = json::text(wert, "token");
    if (!mitglied || !token || token->isEmpty())
        return std::nullopt;
    AnmeldeFreigabe f;
    f.token = *token;
    f.mitglied = std::move(*mitglied);
    if (const Json* r = json::feld(wert, "refresh_token"); r && !r->is_null()) {
        if (!r->is_string())
            return std::nullopt;
        f.refreshToken = json::q(r->get<std::string>());
    }
    if (const Json* a = json::feld(wert, "approval_token"); a && !a->is_null()) {
        if (!a->is_string())
            return std::nullopt;
        f.approvalToken = json::q(a->get<std::string>());
    }
    return f;
}

Json AnmeldeFreigabe::toJson() const
{
    Json j{{"token", json::s(token)}, {"user", mitglied.toJson()}};
    if (!refreshToken.isEmpty())
        j["refresh_token"] = json::s(refreshToken);
    if (approvalToken)
        j["approval_token"] = json::s(*approvalToken);
    return j;
}

FreigabeUebergabe FreigabeUebergabe::ausJson(const Json& nutzlast)
{
    FreigabeUebergabe u;
    const Json* user = json::feld(nutzlast, "user");
    u.mitMitglied = user && user->is_object();
    u.freigabe = AnmeldeFreigabe::ausJson(nutzlast);
    return u;
}

} // namespace norvana
