#pragma once

#include <QDateTime>

namespace norvana {

// One reading of the battery: when (UTC) and the level in percent (0 to 100).
struct BatterySample
{
    QDateTime zeit;
    int level = 0;
    // Uhr::monoton() at the reading: durations must not follow wall-clock jumps.
    qint64 monotonMs = 0;
};

} // namespace norvana
