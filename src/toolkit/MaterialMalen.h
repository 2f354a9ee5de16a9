#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace norvana::stil {

// A chevron in r; richtung: 0 down, 1 up, 2 left, 3 right.
void chevron(QPainter* p, const QRectF& r, const QColor& c, int richtung);
// A colour as a sheet carries it: 8 bits a channel.
QColor achtBit(const QColor& c);
// Background and border of a rounded box, the border inside the rectangle,
// the background reaching to the middle of the border, as a sheet clips it.
void flaecheMalen(QPainter* p, const QRectF& r, double radius, const QColor& grund, const QColor& rand,
                  double randBreite);
// A sheet's pixel size at the current text size (at least 1).
int schriftPixel(double px = 14);

} // namespace norvana::stil
