#include "utils/karte/Mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvana::mercator {

QPointF welt(GeoPunkt p)
{
    const double breite = std::clamp(p.lat, -groessteBreite, groessteBreite) * std::numbers::pi / 180;
    const double x = (p.lon + 180) / 360;
    const double y = (1 - std::log(std::tan(breite) + 1 / std::cos(breite)) / std::numbers::pi) / 2;
    return {x, y};
}

GeoPunkt geo(QPointF w)
{
    const double lon = w.x() * 360 - 180;
    const double n = std::numbers::pi * (1 - 2 * w.y());
    const double lat = std::atan(std::sinh(n)) * 180 / std::numbers::pi;
    return {lat, lon};
}

double weltPixel(double zoom)
{
    return kachelPixel * std::exp2(zoom);
}

} // namespace norvana::mercator
