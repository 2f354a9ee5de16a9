#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// Stands in for the weather records until the weather card is built.
enum class WetterGrund { keinWohnort, ortUnbekannt, abruf };

struct WetterAntwort
{
    // The weather situation as the server sent it; none without weather.
    std::optional<Json> lage;
    // Why there is no weather.
    WetterGrund grund = WetterGrund::abruf;
    QString ort;

    bool verfuegbar() const { return lage.has_value(); }

    // The weather when "success" and "verfuegbar" are true, else the reason.
    static WetterAntwort ausJson(const Json& antwort);
    static WetterAntwort ohneWetter(WetterGrund grund);
};

} // namespace norvana
