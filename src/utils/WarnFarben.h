#pragma once

#include <QColor>

namespace norvana {

// The colours of one weather-warning level.
struct WarnFarben
{
    QColor grund;  // panel fill
    QColor rand;   // border
    QColor schrift; // text
    QColor akzent; // icon and accent
};

} // namespace norvana
