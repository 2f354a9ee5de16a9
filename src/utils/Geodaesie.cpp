#include "utils/Geodaesie.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvana {

std::optional<double> vincentyMeter(GeoPunkt a, GeoPunkt b)
{
    constexpr double gross = 6378137.0;           // semi-major axis
    constexpr double abplattung = 1 / 298.257223563;
    constexpr double klein = (1 - abplattung) * gross;
    constexpr double grad = std::numbers::pi / 180;

    if (!std::isfinite(a.lat) || !std::isfinite(a.lon) || !std::isfinite(b.lat) || !std::isfinite(b.lon))
        return std::nullopt;
    const double L = (b.lon - a.lon) * grad;
    const double U1 = std::atan((1 - abplattung) * std::tan(a.lat * grad));
    const double U2 = std::atan((1 - abplattung) * std::tan(b.lat * grad));
    const double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
    const double sinU2 = std::sin(U2), cosU2 = std::cos(U2);

    double lambda = L;
    double sinSigma = 0, cosSigma = 0, sigma = 0, cos2Alpha = 0, cos2SigmaM = 0;
    for (int runde = 0;; ++runde) {
        if (runde >= 200)
            return std::nullopt; // no convergence: nearly antipodal
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        const double t1 = cosU2 * sinLambda;
        const double t2 = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(t1 * t1 + t2 * t2);
        if (sinSigma == 0)
            return 0.0; // the same point
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cos2Alpha = 1 - sinAlpha * sinAlpha;
        // On the equator cos2Alpha is 0 and the term drops out.
        cos2SigmaM = cos2Alpha != 0 ? cosSigma - 2 * sinU1 * sinU2 / cos2Alpha : 0;
        const double C = abplattung / 16 * cos2Alpha * (4 + abplattung * (4 - 3 * cos2Alpha));
        const double vorher = lambda;
        lambda = L + (1 - C) * abplattung * sinAlpha *
                         (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM)));
        if (!std::isfinite(lambda))
            return std::nullopt;
        if (std::abs(lambda - vorher) <= 1e-12)
            break;
    }
    const double u2 = cos2Alpha * (gross * gross - klein * klein) / (klein * klein);
    const double A = 1 + u2 / 16384 * (4096 + u2 * (-768 + u2 * (320 - 175 * u2)));
    const double B = u2 / 1024 * (256 + u2 * (-128 + u2 * (74 - 47 * u2)));
    const double deltaSigma =
        B * sinSigma *
        (cos2SigmaM + B / 4 *
                          (cosSigma * (-1 + 2 * cos2SigmaM * cos2SigmaM) -
                           B / 6 * cos2SigmaM * (-3 + 4 * sinSigma * sinSigma) * (-3 + 4 * cos2SigmaM * cos2SigmaM)));
    const double s = klein * A * (sigma - deltaSigma);
    if (!std::isfinite(s))
        return std::nullopt;
    return s;
}

int ganzeMeter(GeoPunkt a, GeoPunkt b)
{
    const std::optional<double> m = vincentyMeter(a, b);
    return m ? int(std::lround(*m)) : 0;
}

std::optional<qint64> entfernungMeter(GeoPunkt a, GeoPunkt b)
{
    if (!std::isfinite(a.lat) || !std::isfinite(a.lon) || !std::isfinite(b.lat) || !std::isfinite(b.lon))
        return std::nullopt;
    if (const std::optional<double> m = vincentyMeter(a, b))
        return std::llround(*m);
    constexpr double radius = 6371008.8;
    constexpr double grad = std::numbers::pi / 180;
    const double dLat = (b.lat - a.lat) * grad;
    const double dLon = (b.lon - a.lon) * grad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
                     + std::cos(a.lat * grad) * std::cos(b.lat * grad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return std::llround(2 * radius * std::asin(std::min(1.0, std::sqrt(h))));
}

} // namespace norvana
