#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// What the public registration reports about this device's unfinished registration.
struct WizardStatusProbe
{
    std::optional<QString> mitgliedernummer;
    std::optional<qint64> userId;
    std::optional<QString> status;
    bool isActive = false;
    bool isMinor = false;
    Json stufen = Json::array();
    // Some stage record carries "geprueft_von_funktion".
    bool stufenGeprueft = false;
};

} // namespace norvana
