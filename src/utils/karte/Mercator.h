#pragma once

#include "utils/Geodaesie.h"

#include <QPointF>

namespace norvana::mercator {

// Spherical Mercator on the unit square: x east from 180° W, y south from about 85.05° N.
constexpr double groessteBreite = 85.0511287798066;
constexpr double kachelPixel = 256;

QPointF welt(GeoPunkt p);
GeoPunkt geo(QPointF welt);
// The world's width in pixels at that zoom.
double weltPixel(double zoom);

} // namespace norvana::mercator
