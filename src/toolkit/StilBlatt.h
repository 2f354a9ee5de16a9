#pragma once

#include <QColor>
#include <QString>

namespace norvana {

class AppTheme;

// Writes the app's one style sheet from a theme's colours.
class StilBlatt
{
public:
    static QString erzeugen(const AppTheme& theme, double textFaktor);

    // "rgba(r, g, b, a)" for a style sheet.
    static QString css(const QColor& c);
    // A state layer: colour c at the given opacity over the ground (opaque
    // when the ground is opaque, else c at that opacity).
    static QColor ueber(const QColor& grund, const QColor& c, double deckkraft);
    static QColor mitAlpha(QColor c, double alpha);
    // White at the given opacity (text and strokes on the gradients).
    static QColor weiss(double alpha) { return mitAlpha(Qt::white, alpha); }
};

} // namespace norvana
