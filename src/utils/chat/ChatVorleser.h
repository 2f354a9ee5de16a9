#pragma once

#include "utils/Json.h"

#include <QString>

namespace norvana {

// What a screen reader says about a message row.
// Read when "is_read" is JSON true or "status" is "read".
bool chatVorleserGelesen(const Json& nachricht);
// The trimmed "sender_name", else the fallback.
QString chatVorleserName(const Json& nachricht, const QString& ersatz);

} // namespace norvana
