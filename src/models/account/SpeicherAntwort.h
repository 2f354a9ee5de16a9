#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The answer to saving a stage of the membership record: whether the server
// kept it, and its reason when it did not.
struct SpeicherAntwort
{
    bool erfolg = false;
    // A text; none when missing or null.
    std::optional<QString> meldung;

    // Reads the whole reply; "success" counts only as JSON true. A refusal
    // whose "message" is neither text nor null is no answer.
    static std::optional<SpeicherAntwort> ausJson(const Json& antwort);
};

} // namespace norvana
