#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// When the membership application went out, was verified and accepted.
struct MitgliedschaftFortschritt
{
    std::optional<QString> antragAbgeschicktAm;
    std::optional<QString> verifizierungAbgeschlossenAm;
    std::optional<QString> aufnahmeAm;

    // The reply's "stand" when "success" is true and it is an object; else
    // no dates at all (never fails).
    static MitgliedschaftFortschritt ausJson(const Json& antwort);
};

} // namespace norvana
