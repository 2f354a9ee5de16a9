#pragma once

#include "utils/Brightness.h"

#include <QSizeF>

class QPainter;

namespace norvana {

class EasterZufall;

// The Easter meadow laid behind or over a screen area in April: sky, clouds,
// hills with blades, eggs, flowers, bunnies, butterflies and chicks, all
// translucent. The same size and brightness always give the same picture;
// light and dark differ in colours only, never in places.
class EasterBackgroundPainter
{
public:
    explicit EasterBackgroundPainter(Brightness brightness) : m_brightness(brightness) {}

    Brightness brightness() const { return m_brightness; }
    // A new generator seeded 42 at every paint.
    void paint(QPainter& p, QSizeF size) const;
    // Only a change of brightness needs a new picture.
    bool shouldRepaint(const EasterBackgroundPainter& vorher) const { return vorher.m_brightness != m_brightness; }

    // The layers in painting order; each draws a fixed number of values.
    static void drawSky(QPainter& p, QSizeF size, bool dunkel);
    static void drawClouds(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z);
    static void drawGrass(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z);
    static void drawEasterEggs(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z);
    static void drawFlowers(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z);
    static void drawBunnies(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z);
    static void drawButterflies(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z);
    static void drawChicks(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z);
    // One egg of width s centred at (x, y): body, highlight, pattern n mod 5, outline.
    static void drawSingleEgg(QPainter& p, QRgb farbe, EasterZufall& z, int n, double x, double y, double q, double s);

private:
    Brightness m_brightness;
};

} // namespace norvana
