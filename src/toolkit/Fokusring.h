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
// while the member works with the keys and as long as no pointer was used yet
// (a program just started, a pop-up that opened by itself): a click hides it,
// the next key brings it back. Hover and press keep their own light layers.
class Fokusring
{
public:
    static constexpr double breite = 2;

    // The member's last input, as far as the ring cares.
    enum class Eingabe { keine, tasten, zeiger };

    // Whether w has the focus and shows it now.
    static bool sichtbar(const QWidget* w);
    // The same for a style option of w (its focus state as the style got it).
    static bool sichtbar(const QStyleOption* opt, const QWidget* w);
    // Whether the ring shows: the last input was a key, or there was none yet.
    static bool perTastatur();
    // ja: a key came, else the pointer.
    static void setzePerTastatur(bool ja);
    static Eingabe eingabe();
    static void setzeEingabe(Eingabe e);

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
