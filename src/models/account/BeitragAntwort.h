#pragma once

#include "models/account/BeitragStand.h"
#include "utils/Json.h"

#include <optional>

namespace norvana {

// The fee endpoint's answer, read from the whole reply: whether the call went
// through, the fee state when the server has one, and whether a changed payment
// day has to be asked for in the chat instead.
struct BeitragAntwort
{
    bool erfolg = false;
    bool ueberChat = false;
    std::optional<BeitragStand> stand;

    // None for a fee state with a list of the wrong kind.
    static std::optional<BeitragAntwort> ausJson(const Json& antwort);
};

} // namespace norvana
