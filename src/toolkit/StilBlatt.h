#pragma once

#include <QColor>
#include <QString>

namespace norvana {

// Colours as the building blocks use them: state layers, and a colour as a
// widget's own style sheet writes it.
class StilBlatt
{
public:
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
