#pragma once

#include <QtGlobal>
#include <optional>

namespace norvana {

// A point on the earth in degrees (WGS-84).
struct GeoPunkt
{
    double lat = 0;
    double lon = 0;
    bool operator==(const GeoPunkt&) const = default;
};

// The geodesic distance in metres by Vincenty's inverse formula on the WGS-84
// ellipsoid; none when the iteration yields no number (nearly antipodal
// points, or a coordinate that is none).
std::optional<double> vincentyMeter(GeoPunkt a, GeoPunkt b);

// The same rounded to whole metres; 0 when there is no number.
int ganzeMeter(GeoPunkt a, GeoPunkt b);

// Whole metres for rules that compare a distance with a limit: Vincenty
// rounded; where its iteration does not settle (nearly antipodal points) the
// great-circle distance on the mean earth radius, which is then far above any
// such limit. None only for a coordinate that is no finite number.
std::optional<qint64> entfernungMeter(GeoPunkt a, GeoPunkt b);

} // namespace norvana
