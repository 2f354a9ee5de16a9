#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The server's answer to an action: whether it was done, and what it says.
struct Rueckmeldung
{
    bool erfolg = false;
    std::optional<QString> meldung;

    // None unless an object whose "success", when present, is true or false
    // and whose "message", when present and not null, is text or a number.
    static std::optional<Rueckmeldung> ausJson(const Json& antwort);
    Json toJson() const;
};

} // namespace norvana
