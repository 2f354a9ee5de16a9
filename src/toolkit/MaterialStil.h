#pragma once

#include <QProxyStyle>

namespace norvana {

// Fusion with Material check boxes, radio buttons, arrows and no dotted focus
// frames; the style sheet does the rest.
class MaterialStil : public QProxyStyle
{
    Q_OBJECT
public:
    MaterialStil();

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                       const QWidget* w = nullptr) const override;
    int pixelMetric(PixelMetric pm, const QStyleOption* opt = nullptr, const QWidget* w = nullptr) const override;
    int styleHint(StyleHint sh, const QStyleOption* opt = nullptr, const QWidget* w = nullptr,
                  QStyleHintReturn* ret = nullptr) const override;
    void polish(QWidget* w) override;
    using QProxyStyle::polish;
};

} // namespace norvana
