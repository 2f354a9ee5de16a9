#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QStyleOption;
class QWidget;

namespace norvana {

// The keyboard focus as the member sees it: a 2-pixel ring in the theme's focus
// colour with a 1-pixel seam of the surface inside it, so that it stands out
// against both what is around a control and the control's own fill. It shows
// only while the member works with the keys (a click hides it, Tab brings it
// back); hover and press keep their own light layers.
class Fokusring
{
public:
    static constexpr double breite = 2;

    // Whether w has the focus and shows it now.
    static bool sichtbar(const QWidget* w);
    // The same for a style option of w (its focus state as the style got it).
    static bool sichtbar(const QStyleOption* opt, const QWidget* w);
    // Whether the member's last input was a key rather than the pointer.
    static bool perTastatur();
    static void setzePerTastatur(bool ja);

    // The ring's colour for w: at least 3:1 against grund (default: the
    // surface w sits on) and, where given, against kante, what the control
    // itself paints where the ring lies (its fill or outline): the ring then
    // stands out on a coloured or outlined control too.
    static QColor farbe(const QWidget* w, QColor grund = {}, QColor kante = {});
    // Draws the ring along the inside of form.
    static void malen(QPainter& p, const QRectF& form, double radius, const QWidget* w, QColor grund = {},
                      QColor kante = {});
    // Draws it when w shows the focus; answers whether it did.
    static bool malenWennSichtbar(QPainter& p, const QRectF& form, double radius, const QWidget* w, QColor grund = {},
                                  QColor kante = {});
};

} // namespace norvana
