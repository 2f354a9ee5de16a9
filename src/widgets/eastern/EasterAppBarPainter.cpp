#include "widgets/eastern/EasterAppBarPainter.h"

#include "widgets/eastern/EasterZufall.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace norvana {

namespace {

QColor leistenFarbe(QRgb farbe, double p)
{
    QColor c = QColor::fromRgba(farbe);
    c.setAlphaF(p);
    return c;
}

void leistenBuschel(QPainter& p, QPointF a, QPointF c1, QPointF b, QPointF c2, QPointF e, const QColor& farbe)
{
    QPainterPath pfad(a);
    pfad.quadTo(c1, b);
    pfad.quadTo(c2, e);
    p.fillPath(pfad, farbe);
}

} // namespace

void EasterAppBarPainter::paint(QPainter& p, QSizeF size) const
{
    if (size.isEmpty())
        return;
    static constexpr QRgb eier[] = {0xFFF06292, 0xFFBA68C8, 0xFF4DD0E1, 0xFFFFCA28,
                                    0xFFD4E157, 0xFFFFB74D, 0xFFE57373, 0xFF4DB6AC};
    static constexpr QRgb blueten[] = {0xFFFFF176, 0xFFF48FB1, 0xFFFFFFFF};
    constexpr QRgb weiss = 0xFFFFFFFF;
    const double W = size.width();
    const double H = size.height();
    EasterZufall z(99);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 14; ++i) {
        const double x = 20 + z.bruch() * (W - 40);
        const double y = 0.3 * H + z.bruch() * 0.6 * H;
        const QRgb farbe = eier[i % 8];
        const double s = 6 + 5 * z.bruch();
        const double r = (z.bruch() - 0.5) * 0.5;
        p.save();
        p.translate(x, y);
        p.rotate(r * 180 / std::numbers::pi);
        p.setPen(Qt::NoPen);
        p.setBrush(leistenFarbe(farbe, 0.35));
        p.drawEllipse(QRectF(-s / 2, -0.65 * s, s, 1.3 * s));
        p.setPen(QPen(leistenFarbe(weiss, 0.245), 1, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(-0.35 * s, 0), QPointF(0.35 * s, 0));
        p.restore();
    }
    const QColor gras = leistenFarbe(weiss, 0.21);
    leistenBuschel(p, {35, H}, {30, H - 28}, {35, H - 25}, {40, H - 22}, {40, H}, gras);
    leistenBuschel(p, {45, H}, {44, H - 24}, {48, H - 22}, {52, H - 20}, {50, H}, gras);
    leistenBuschel(p, {36, H}, {33, H - 20}, {36, H - 18}, {38, H - 16}, {38, H}, leistenFarbe(0xFFF48FB1, 0.175));
    p.setPen(Qt::NoPen);
    for (int j = 0; j < 6; ++j) {
        const double cx = 0.3 * W + z.bruch() * 0.6 * W;
        const double cy = 0.2 * H + z.bruch() * 0.6 * H;
        const QRgb farbe = blueten[j % 3];
        const double r = 2.5 + 2 * z.bruch();
        p.setBrush(leistenFarbe(farbe, 0.21));
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * std::numbers::pi / 5;
            p.drawEllipse(QPointF(cx + r * std::cos(a), cy + r * std::sin(a)), 0.5 * r, 0.5 * r);
        }
        p.setBrush(leistenFarbe(0xFFFFC107, 0.28));
        p.drawEllipse(QPointF(cx, cy), 0.3 * r, 0.3 * r);
    }
    leistenBuschel(p, {W - 45, H}, {W - 50, H - 26}, {W - 45, H - 23}, {W - 40, H - 20}, {W - 40, H}, gras);
    leistenBuschel(p, {W - 35, H}, {W - 36, H - 22}, {W - 32, H - 20}, {W - 28, H - 18}, {W - 30, H}, gras);
    p.restore();
}

} // namespace norvana
