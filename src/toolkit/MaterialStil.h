#pragma once

#include <QProxyStyle>

namespace norvana {

// Fusion with Material buttons, icon buttons, check boxes, radio buttons,
// arrows, thin scroll bars and no dotted focus frames; the other building
// blocks are drawn by its parts (StilTeil), each for a family of widgets.
class MaterialStil : public QProxyStyle
{
    Q_OBJECT
public:
    MaterialStil();

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                       const QWidget* w = nullptr) const override;
    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p,
                     const QWidget* w = nullptr) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w = nullptr) const override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w = nullptr) const override;
    QRect subElementRect(SubElement se, const QStyleOption* opt, const QWidget* w = nullptr) const override;
    QSize sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& groesse,
                           const QWidget* w = nullptr) const override;
    int pixelMetric(PixelMetric pm, const QStyleOption* opt = nullptr, const QWidget* w = nullptr) const override;
    int styleHint(StyleHint sh, const QStyleOption* opt = nullptr, const QWidget* w = nullptr,
                  QStyleHintReturn* ret = nullptr) const override;
    void polish(QWidget* w) override;
    void unpolish(QWidget* w) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // Fusion's own drawing and measures, for the parts.
    void basisPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const;
    void basisControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const;
    void basisComplex(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p, const QWidget* w) const;
    QRect basisSubControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc, const QWidget* w) const;
    QRect basisSubElementRect(SubElement se, const QStyleOption* opt, const QWidget* w) const;
    QSize basisSizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& groesse, const QWidget* w) const;
    int basisPixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const;

private:
    // What a control looks like without its focus ring (drawControl adds the ring).
    void zeichneControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const;
    void zeichneComplex(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p, const QWidget* w) const;
};

} // namespace norvana
