#pragma once

#include "utils/Json.h"

namespace norvana {

// Who has to act on a concern; screens pick their texts by this order.
enum class AnliegenWer { wir, mitglied, stelle, fertig, unbekannt };

// "wir", "mitglied", "stelle", "fertig" exactly; anything else unbekannt.
AnliegenWer anliegenWerVon(const Json& wert);

} // namespace norvana
