#include "utils/FarbSchema.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvana {

namespace {

constexpr double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;

double linear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double gamma(double c)
{
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

double f(double t)
{
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

double fInv(double t)
{
    constexpr double d = 6.0 / 29.0;
    return t > d ? t * t * t : 3 * d * d * (t - 4.0 / 29.0);
}

struct Lch
{
    double l, c, h;
};

Lch zuLch(const QColor& farbe)
{
    const double r = linear(farbe.redF()), g = linear(farbe.greenF()), b = linear(farbe.blueF());
    const double x = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
    const double fx = f(x / kXn), fy = f(y / kYn), fz = f(z / kZn);
    const double l = 116 * fy - 16, a = 500 * (fx - fy), bb = 200 * (fy - fz);
    double h = std::atan2(bb, a) * 180 / std::numbers::pi;
    if (h < 0)
        h += 360;
    return {l, std::hypot(a, bb), h};
}

// sRGB of an L*a*b* colour, or false when it lies outside the gamut.
bool zuRgb(double l, double a, double b, double rgb[3])
{
    const double fy = (l + 16) / 116, fx = fy + a / 500, fz = fy - b / 200;
    const double x = kXn * fInv(fx), y = kYn * fInv(fy), z = kZn * fInv(fz);
    const double lin[3] = {3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
                           0.0557 * x - 0.2040 * y + 1.0570 * z};
    bool drin = true;
    for (int i = 0; i < 3; ++i) {
        if (lin[i] < -1e-4 || lin[i] > 1 + 1e-4)
            drin = false;
        rgb[i] = gamma(std::clamp(lin[i], 0.0, 1.0));
    }
    return drin;
}

} // namespace

QColor FarbSchema::ton(double farbton, double chroma, double tonwert)
{
    const double hr = farbton * std::numbers::pi / 180;
    double rgb[3];
    auto versuch = [&](double c) { return zuRgb(tonwert, c * std::cos(hr), c * std::sin(hr), rgb); };
    if (!versuch(chroma)) {
        double lo = 0, hi = chroma;
        for (int i = 0; i < 24; ++i) {
            const double mitte = (lo + hi) / 2;
            (versuch(mitte) ? lo : hi) = mitte;
        }
        versuch(lo);
    }
    return QColor::fromRgbF(float(rgb[0]), float(rgb[1]), float(rgb[2]));
}

FarbSchema FarbSchema::ausSaat(const QColor& saat, Brightness b)
{
    const Lch s = zuLch(saat);
    const double h = s.h;
    auto P = [&](double t) { return ton(h, std::max(s.c, 48.0), t); };
    auto S = [&](double t) { return ton(h, 16, t); };
    auto T = [&](double t) { return ton(std::fmod(h + 60, 360), 24, t); };
    auto N = [&](double t) { return ton(h, 4, t); };
    auto NV = [&](double t) { return ton(h, 8, t); };
    auto E = [&](double t) { return ton(25, 84, t); };

    FarbSchema x;
    const bool hell = b == Brightness::light;
    auto w = [hell](double l, double d) { return hell ? l : d; };
    x.primary = P(w(40, 80));
    x.onPrimary = P(w(100, 20));
    x.primaryContainer = P(w(90, 30));
    x.onPrimaryContainer = P(w(10, 90));
    x.secondary = S(w(40, 80));
    x.onSecondary = S(w(100, 20));
    x.secondaryContainer = S(w(90, 30));
    x.onSecondaryContainer = S(w(10, 90));
    x.tertiary = T(w(40, 80));
    x.onTertiary = T(w(100, 20));
    x.tertiaryContainer = T(w(90, 30));
    x.onTertiaryContainer = T(w(10, 90));
    x.error = E(w(40, 80));
    x.onError = E(w(100, 20));
    x.errorContainer = E(w(90, 30));
    x.onErrorContainer = E(w(10, 90));
    x.surface = N(w(98, 6));
    x.onSurface = N(w(10, 90));
    x.surfaceVariant = NV(w(90, 30));
    x.onSurfaceVariant = NV(w(30, 80));
    x.surfaceContainerLow = N(w(96, 10));
    x.surfaceContainer = N(w(94, 12));
    x.surfaceContainerHigh = N(w(92, 17));
    x.surfaceContainerHighest = N(w(90, 22));
    x.outline = NV(w(50, 60));
    x.outlineVariant = NV(w(80, 30));
    x.inverseSurface = N(w(20, 90));
    x.onInverseSurface = N(w(95, 20));
    x.inversePrimary = P(w(80, 40));
    x.scrim = QColor(0, 0, 0);
    return x;
}

} // namespace norvana
