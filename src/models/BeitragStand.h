#pragma once

#include "utils/Json.h"

#include <QString>
#include <QStringList>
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
    // "offen_monate": each entry's text ("2026-03"), numbers in their JSON form.
    QStringList offenMonate;
    std::optional<QString> bezahltBis;
    std::optional<QString> befreitBis;
    bool befreitUnbefristet = false;

    bool operator==(const BeitragStand&) const = default;

    // None unless "success" and "verfuegbar" are both true.
    static std::optional<BeitragStand> ausJson(const Json& antwort);
};

} // namespace norvana
