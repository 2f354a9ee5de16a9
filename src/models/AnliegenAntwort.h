#pragma once

#include "models/AnliegenAntwortStand.h"
#include "models/AnliegenFrage.h"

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
