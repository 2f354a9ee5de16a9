#pragma once

#include "utils/Geodaesie.h"

#include <QCoroTask>
#include <memory>
#include <optional>

namespace norvana {

// Where the member is now. The desktop has no position source: it answers
// none at once, and the server starts routes at the member's address.
class Standort
{
public:
    virtual ~Standort() = default;
    static std::unique_ptr<Standort> standard();

    // Asked once per tap; none when the position is not known.
    virtual QCoro::Task<std::optional<GeoPunkt>> hier();
};

} // namespace norvana
