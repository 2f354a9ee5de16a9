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

    bool operator==(const AnmeldeFreigabe&) const = default;
};

// A grant as the server handed it over, read once: whether it names a member
// object at all ("user"), and the grant when it is complete.
struct FreigabeUebergabe
{
    bool mitMitglied = false;
    std::optional<AnmeldeFreigabe> freigabe;

    bool operator==(const FreigabeUebergabe&) const = default;

    static FreigabeUebergabe ausJson(const Json& nutzlast);
};

} // namespace norvana
