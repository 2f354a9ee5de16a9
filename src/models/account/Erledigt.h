#pragma once

#include "utils/Json.h"

namespace norvana {

// The record of a reply that only says it was done: the envelope's
// "success" carries all of it.
struct Erledigt
{
    static Erledigt ausJson(const Json&) { return {}; }
};

} // namespace norvana
