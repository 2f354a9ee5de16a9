#pragma once

#include "utils/FarbRolle.h"

#include <QFont>
#include <QIcon>
#include <QString>

class QPainter;
class QRectF;

namespace norvana {

// Icons by Material name ("arrow_back", "check_circle") from the Material
// Icons font. An icon is a glyph: sized in pixels and coloured like text.
// Directional icons are mirrored in right-to-left layouts. When the font is
// missing, icons stay empty instead of showing their names.
class MaterialIcons
{
public:
    // Registers the font (embedded, else the system's); false when neither is there.
    static bool laden();
    static bool verfuegbar();
    static QFont schrift(double pixel);
    // The font has a glyph for this name.
    // pixel: the size it is to be drawn at; the check then needs no font of its own.
    static bool bekannt(const QString& name, double pixel = 24);
    // Arrows and the like that point along the reading direction.
    static bool richtungsabhaengig(const QString& name);

    static void malen(QPainter& p, const QRectF& r, const QString& name, const QColor& farbe,
                      Qt::LayoutDirection richtung = Qt::LeftToRight);
    // A QIcon for buttons and lists, drawn in the colour role at paint time
    // (so it follows theme switches); disabled icons at 38 % of onSurface.
    static QIcon icon(const QString& name, FarbRolle farbe = &AppColors::textPrimary);
};

} // namespace norvana
