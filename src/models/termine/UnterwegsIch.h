#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The member's own on-my-way state.
struct UnterwegsIch
{
    bool frageOffen = false;
    std::optional<QString> antwort; // "unterwegs", "spaeter", "kommt_nicht"
    bool freigabe = false;
    bool laeuft = false;
    std::optional<int> etaMinuten;
    bool angekommen = false;

    static std::optional<UnterwegsIch> ausJson(const Json& wert);
    // A copy with laeuft set; the others replaced only when given.
    UnterwegsIch mit(bool laeuftNeu, std::optional<QString> antwortNeu = std::nullopt,
                     std::optional<bool> frageOffenNeu = std::nullopt, std::optional<bool> freigabeNeu = std::nullopt) const;

    bool operator==(const UnterwegsIch&) const = default;
};

} // namespace norvana
