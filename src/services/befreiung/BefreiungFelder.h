#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The fields of a stored step answer, shared by the exemption controller's files.

inline const Json& befrFeld(const Json& map, const char* key)
{
    static const Json nichts;
    const Json* f = json::feld(map, key);
    return f ? *f : nichts;
}

// A text that is not blank, trimmed.
inline std::optional<QString> befrNichtLeer(const Json& wert)
{
    if (!wert.is_string())
        return std::nullopt;
    const QString t = json::q(wert.get<std::string>()).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

} // namespace norvana
