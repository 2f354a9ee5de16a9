#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// An active sign-in of the member, on one of their devices.
struct Sitzung
{
    // The id it is ended by; none when the server gave no positive integer.
    std::optional<qint64> id;
    std::optional<QString> geraet; // device_info, else device_name
    std::optional<QString> ip;
    std::optional<QString> angelegt;
    std::optional<QString> ablauf;

    // None unless an object; a null value counts as not given.
    static std::optional<Sitzung> ausJson(const Json& eintrag);
};

} // namespace norvana
