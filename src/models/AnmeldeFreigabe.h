#pragma once

#include "models/AnmeldeMitglied.h"
#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// What a granted sign-in hands over, at once or after staff approved it:
// the tokens to store and the member to open the dashboard for.
struct AnmeldeFreigabe
{
    QString token;
    QString refreshToken;
    std::optional<QString> approvalToken;
    AnmeldeMitglied mitglied;

    // None unless an object with a non-empty text "token" and a valid "user";
    // "refresh_token" and "approval_token", when present and not null, are text.
    static std::optional<AnmeldeFreigabe> ausJson(const Json& wert);
    Json toJson() const;
};

} // namespace norvana
