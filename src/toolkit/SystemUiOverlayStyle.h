#pragma once

#include "utils/Brightness.h"

#include <QColor>

namespace norvana {

// The style of the system bars for a theme. Desktop windows have no such
// bars; the root view carries the style so that the shell that has them can read it.
struct SystemUiOverlayStyle
{
    QColor statusBarColor;
    Brightness statusBarBrightness = Brightness::light;
    Brightness statusBarIconBrightness = Brightness::dark;
    QColor systemNavigationBarColor;
    Brightness systemNavigationBarIconBrightness = Brightness::dark;

    bool operator==(const SystemUiOverlayStyle&) const = default;
};

} // namespace norvana
