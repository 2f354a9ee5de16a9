#pragma once

#include "models/termine/WetterLage.h"
#include "utils/Json.h"

#include <QMetaType>
#include <QString>
#include <optional>

namespace norvana {

// Why there is no weather; abruf also covers every other case.
enum class WetterGrund { keinWohnort, ortUnbekannt, abruf };

// The weather answer: either a situation or the reason why there is none.
struct WetterAntwort
{
    std::optional<WetterLage> lage;
    std::optional<WetterGrund> grund;
    std::optional<QString> ort;

    bool verfuegbar() const { return lage.has_value(); }

    // The situation when "success" and "verfuegbar" are JSON true and the
    // reply holds one, else the reason and the place name. Never fails.
    static WetterAntwort ausJson(const Json& antwort);
    // The placeholder after a failed load (abruf) and the like.
    static WetterAntwort ohneWetter(WetterGrund grund);
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::WetterGrund)
