#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPointF>

class QPainter;
class QRectF;

namespace norvana {

// One box shadow: colour, offset, blur radius and spread.
struct Schatten
{
    QColor farbe;
    QPointF versatz;
    double unschaerfe = 0;
    double ausbreitung = 0;

    // Paints the shadows of a rounded box (soft edges approximated by layers). On a raster
    // device with the box on whole pixels, from a picture of the layers made once per shadow.
    // bedeckt: the box is filled opaquely afterwards, so what lies well inside it is not drawn.
    static void malen(QPainter& p, const QRectF& box, double radius, const QList<Schatten>& schatten,
                      bool bedeckt = false);
    // The layers drawn as shapes, as malen draws them where it has no picture.
    static void schichtenMalen(QPainter& p, const QRectF& box, double radius, const QList<Schatten>& schatten);
    // How far the shadows reach beyond the box on each side.
    static QMarginsF reichweite(const QList<Schatten>& schatten);
};

} // namespace norvana
