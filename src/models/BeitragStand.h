#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// Stands in for the fee state until the membership record is built: the
// fields the dashboard's fee card reads.
struct BeitragStand
{
    double offenBetrag = 0;
    qint64 befreitMonate = 0;
    std::optional<QString> monatJetzt;
    int zahlungstag = 1;
    bool zahlungstagAenderbar = false;
    Json daten = Json::object();

    // None unless "success" and "verfuegbar" are both true.
    static std::optional<BeitragStand> ausJson(const Json& antwort);
};

} // namespace norvana
