#pragma once

#include "models/tickets/AnliegenAntwortStand.h"
#include "models/tickets/AnliegenFrage.h"

#include <QString>
#include <optional>

namespace norvana {

// The result of sending an answer.
struct AnliegenAntwort
{
    AnliegenAntwortStand stand = AnliegenAntwortStand::fehler;
    std::optional<QString> feld;        // with ungueltig only
    std::optional<AnliegenFrage> frage; // with ok only
};

} // namespace norvana
