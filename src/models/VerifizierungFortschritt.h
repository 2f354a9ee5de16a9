#pragma once

#include "utils/Json.h"

#include <optional>

namespace norvana {

// Stands in for the verification progress until data verification is built.
struct VerifizierungFortschritt
{
    // Stages counted (at most 5) and those of them done.
    int gesamt = 0;
    int erledigt = 0;
    // The first stage (1 to 5) not done.
    std::optional<int> naechsteStufe;

    // Reads "stufen": entries with "stufe" 1 to 5, done when "status" is "geprueft".
    static VerifizierungFortschritt ausAntwort(const Json& daten);
};

} // namespace norvana
