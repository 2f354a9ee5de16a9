#pragma once

#include "services/tickets/GeteiltesErgebnis.h"

#include <memory>

namespace norvana {

// Stands in for the travel pop-ups until they are built: none runs.
class AnreiseFenster
{
public:
    using Lauf = GeteiltesErgebnis<bool>;
    static std::shared_ptr<Lauf> laufend() { return nullptr; }
};

} // namespace norvana
