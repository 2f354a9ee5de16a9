#pragma once

#include <QDateTime>

namespace norvana {

// One reading of the battery: when (UTC) and the level in percent (0 to 100).
struct BatterySample
{
    QDateTime zeit;
    int level = 0;
};

} // namespace norvana
