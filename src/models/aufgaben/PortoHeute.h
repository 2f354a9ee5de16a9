#pragma once

#include "utils/Json.h"

#include <optional>

namespace norvana {

// Today's postage, from the task endpoint's "porto" reply.
struct PortoHeute
{
    qint64 standardbriefCent = 0;
    qint64 einschreibenCent = 0;

    // None unless the reply succeeded with both prices.
    static std::optional<PortoHeute> ausJson(const Json& antwort);
};

} // namespace norvana
