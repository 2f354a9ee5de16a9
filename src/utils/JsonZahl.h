#pragma once

#include "utils/Json.h"
#include "utils/Zahlbereich.h"

namespace norvana::json {

// Any number as an integer, cut toward zero (7.9 is 7); none beyond qint64,
// so a hostile 5.6e47 counts as a bad value instead of an undefined conversion.
inline std::optional<qint64> ganzzahlAbgeschnitten(const Json& j)
{
    if (j.is_number_float())
        return zahlbereich::abgeschnitten<qint64>(j.get<double>());
    return ganzzahl(j);
}

inline std::optional<qint64> ganzzahlAbgeschnitten(const Json& j, const char* key)
{
    const Json* f = feld(j, key);
    return f ? ganzzahlAbgeschnitten(*f) : std::nullopt;
}

} // namespace norvana::json
