#pragma once

#include "models/termine/Termin.h"
#include "utils/Json.h"

#include <QList>
#include <optional>

namespace norvana {

// The member's appointments as one reply lists them under "termine".
struct MeineTermine
{
    QList<Termin> termine;
    // Entries that are no appointment (not an object, or one that does not read); left out of termine.
    int unlesbar = 0;
    // "pending_count": an integer or its text; 0 when absent or unreadable.
    int offen = 0;

    // None when the reply is no object or its "termine" is there and no list; missing or null is empty.
    static std::optional<MeineTermine> ausJson(const Json& antwort);
};

} // namespace norvana
