#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The account data of the profile's account tab: from the profile reply's
// "data", or from its top level when there is none; each in its text form.
struct KontoDaten
{
    std::optional<QString> createdAt;
    std::optional<QString> lastLogin;
    std::optional<QString> deactivatedAt;
    std::optional<QString> deactivationReason;
    std::optional<QString> role;
    std::optional<QString> name;
    std::optional<QString> email;

    // None unless "success" is true.
    static std::optional<KontoDaten> ausJson(const Json& antwort);
};

} // namespace norvana
