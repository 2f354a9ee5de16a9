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
    // device_info, else device_name; the name taken out of the notations some clients send.
    std::optional<QString> geraet;
    std::optional<QString> ip;
    std::optional<QString> angelegt;
    std::optional<QString> ablauf;

    // None unless an object; a null value counts as not given.
    static std::optional<Sitzung> ausJson(const Json& eintrag);
    // The name in a JSON object or "{device_name=...&...}" text; any other text unchanged.
    static QString _parseDeviceName(const QString& text);
};

} // namespace norvana
