#pragma once

#include "models/account/AustrittStand.h"
#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The server's answer to an exit request (declare, take back).
struct AustrittAntwort
{
    bool erfolg = false;
    std::optional<AustrittStand> austritt;
    std::optional<QString> ergebnis;
    std::optional<QString> grund;
    // Texts only: a date of another JSON type counts as none.
    std::optional<QString> zum;
    std::optional<QString> widerrufBis;

    // Any value: what is not an object is a failed request.
    static AustrittAntwort ausJson(const Json& antwort);
};

} // namespace norvana
