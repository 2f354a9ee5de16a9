#pragma once

#include <QRect>
#include <QSize>
#include <QStyle>

#include <optional>

class QPainter;
class QStyleOption;
class QStyleOptionComplex;
class QStyleHintReturn;
class QWidget;

namespace norvana {

class MaterialStil;

// One family of building blocks that the style draws. The style asks its
// parts in turn; a part answers only for the elements and widgets it owns
// (false or nothing otherwise), and the style's own drawing or Fusion does
// the rest. A part reaches Fusion's drawing through the style's basis calls.
class StilTeil
{
public:
    virtual ~StilTeil() = default;

    virtual bool primitive(const MaterialStil&, QStyle::PrimitiveElement, const QStyleOption*, QPainter*,
                           const QWidget*) const
    {
        return false;
    }
    virtual bool control(const MaterialStil&, QStyle::ControlElement, const QStyleOption*, QPainter*,
                         const QWidget*) const
    {
        return false;
    }
    virtual bool complex(const MaterialStil&, QStyle::ComplexControl, const QStyleOptionComplex*, QPainter*,
                         const QWidget*) const
    {
        return false;
    }
    virtual std::optional<QRect> subControlRect(const MaterialStil&, QStyle::ComplexControl,
                                                const QStyleOptionComplex*, QStyle::SubControl,
                                                const QWidget*) const
    {
        return {};
    }
    virtual std::optional<QRect> subElementRect(const MaterialStil&, QStyle::SubElement, const QStyleOption*,
                                                const QWidget*) const
    {
        return {};
    }
    virtual std::optional<QSize> sizeFromContents(const MaterialStil&, QStyle::ContentsType, const QStyleOption*,
                                                  const QSize&, const QWidget*) const
    {
        return {};
    }
    virtual std::optional<int> pixelMetric(const MaterialStil&, QStyle::PixelMetric, const QStyleOption*,
                                           const QWidget*) const
    {
        return {};
    }
    virtual std::optional<int> styleHint(const MaterialStil&, QStyle::StyleHint, const QStyleOption*, const QWidget*,
                                         QStyleHintReturn*) const
    {
        return {};
    }
    // After the style's own polish; unpolish before the style's own.
    virtual void polish(const MaterialStil&, QWidget*) const {}
    virtual void unpolish(const MaterialStil&, QWidget*) const {}
};

// Chips, segmented buttons, check boxes and radio buttons, tool tips.
const StilTeil& stilTeilAuswahl();
// Input fields: line and text editors, drop-downs, spin boxes.
const StilTeil& stilTeilFelder();
// Lists, tables and their headers, tabs, menus, sliders, progress bars.
const StilTeil& stilTeilListen();

} // namespace norvana
