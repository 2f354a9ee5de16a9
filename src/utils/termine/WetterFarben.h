#pragma once

#include "utils/WarnFarben.h"

#include <array>

namespace norvana {

// Weather icon colours and the four warning levels, nested in StartFarben.
struct WetterFarben
{
    QColor sonne;
    QColor wolke;
    QColor regen;
    QColor nebel;
    QColor mond;
    QColor schnee;
    QColor gewitter;
    std::array<WarnFarben, 4> stufen; // levels 1 to 4

    // The colours of a warning level; the level is clamped to 1..4 first.
    const WarnFarben& stufe(int level) const;

    static const WetterFarben& light();
    static const WetterFarben& dark();
};

} // namespace norvana
