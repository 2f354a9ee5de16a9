#include "utils/calls/AnrufGuete.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace norvana {

int anrufGueteStufe(int empfangen, int verloren, double jitterMs)
{
    // Counters restart with a new stream: a step backwards is no data.
    const qint64 rein = std::max(empfangen, 0);
    const qint64 weg = std::max(verloren, 0);
    const qint64 gesamt = rein + weg;
    if (gesamt < 10)
        return 0;
    const double jitter = std::isfinite(jitterMs) && jitterMs > 0 ? jitterMs : 0.0;
    const double verlust = double(weg) / double(gesamt);
    if (verlust < 0.01 && jitter < 30)
        return 3;
    if (verlust < 0.05 && jitter < 50)
        return 2;
    return 1;
}

} // namespace norvana
