#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace norvana {

// The companion's live travel state while on the way to the member.
struct UnterwegsStand
{
    int etaMinuten = 0;
    double lat = 0;
    double lon = 0;
    std::optional<QString> art; // "bus", "tram", "bahn", "fuss", "auto"
    std::optional<QString> linie;
    std::optional<QDateTime> treffUm;
    std::optional<QString> treffArt;
    std::optional<QString> treffAdresse; // never for a pick-up at home
    std::optional<QDateTime> ankunftUm;
    std::optional<int> verspaetungMinuten;

    static std::optional<UnterwegsStand> ausJson(const Json& wert);
    bool abholung() const { return treffArt == QLatin1String("abholung"); }

    bool operator==(const UnterwegsStand&) const = default;
};

} // namespace norvana
