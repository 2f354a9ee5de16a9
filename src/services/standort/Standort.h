#pragma once

#include "utils/Geodaesie.h"

#include <QCoroTask>
#include <memory>
#include <optional>

namespace norvana {

// Where the member is now. Stands in for the location service of the travel
// and maps features until they are built: the desktop has no position source,
// so it answers none, as the desktop program always will.
class Standort
{
public:
    virtual ~Standort() = default;
    static std::unique_ptr<Standort> standard();

    // Asked once per tap; none when the position is not known.
    virtual QCoro::Task<std::optional<GeoPunkt>> hier();
};

} // namespace norvana
