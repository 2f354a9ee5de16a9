#include "widgets/eastern/EasterBackgroundPainter.h"

#include "widgets/eastern/EasterZufall.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvana {

namespace {

constexpr double kPi = std::numbers::pi;

// Material palette entries the scene uses.
constexpr QRgb indigo900 = 0xFF1A237E, lightBlue100 = 0xFFB3E5FC, grey300 = 0xFFE0E0E0, grey500 = 0xFF9E9E9E,
               grey600 = 0xFF757575, weiss = 0xFFFFFFFF, schwarz = 0xFF000000, green400 = 0xFF66BB6A,
               green500 = 0xFF4CAF50, green600 = 0xFF43A047, green700 = 0xFF388E3C, green800 = 0xFF2E7D32,
               green900 = 0xFF1B5E20, pink200 = 0xFFF48FB1, pink300 = 0xFFF06292, pink400 = 0xFFEC407A,
               purple300 = 0xFFBA68C8, purple400 = 0xFFAB47BC, blue300 = 0xFF64B5F6, blue400 = 0xFF42A5F5,
               teal400 = 0xFF26A69A, amber300 = 0xFFFFD54F, amber500 = 0xFFFFC107, amber600 = 0xFFFFB300,
               orange300 = 0xFFFFB74D, orange400 = 0xFFFFA726, orange500 = 0xFFFF9800, orange600 = 0xFFFB8C00,
               red300 = 0xFFE57373, red400 = 0xFFEF5350, indigo400 = 0xFF5C6BC0, cyan400 = 0xFF26C6DA,
               lime500 = 0xFFCDDC39, yellow400 = 0xFFFFEE58, yellow600 = 0xFFFDD835, brown600 = 0xFF6D4C41;

QColor mit(QRgb farbe, double p)
{
    QColor c = QColor::fromRgba(farbe);
    c.setAlphaF(std::clamp(p, 0.0, 1.0));
    return c;
}

QRectF oval(double cx, double cy, double b, double h)
{
    return {cx - b / 2, cy - h / 2, b, h};
}

void fuellen(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

void strich(QPainter& p, const QColor& c, double breite, bool rund = false)
{
    QPen pen(c, breite);
    pen.setCapStyle(rund ? Qt::RoundCap : Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

void kreis(QPainter& p, double x, double y, double r)
{
    p.drawEllipse(QPointF(x, y), r, r);
}

void linie(QPainter& p, double x1, double y1, double x2, double y2)
{
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

QRgb mischen(QRgb a, QRgb b, double t)
{
    const auto k = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgba(k(qRed(a), qRed(b)), k(qGreen(a), qGreen(b)), k(qBlue(a), qBlue(b)), k(qAlpha(a), qAlpha(b)));
}

double grad(double rad)
{
    return rad * 180 / kPi;
}

} // namespace

void EasterBackgroundPainter::paint(QPainter& p, QSizeF size) const
{
    // An area without width or height shows nothing.
    if (size.isEmpty())
        return;
    const bool dunkel = m_brightness == Brightness::dark;
    EasterZufall z(42);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    drawSky(p, size, dunkel);
    drawClouds(p, size, dunkel, z);
    drawGrass(p, size, dunkel, z);
    drawEasterEggs(p, size, dunkel, z);
    drawFlowers(p, size, dunkel, z);
    drawBunnies(p, size, dunkel, z);
    drawButterflies(p, size, dunkel, z);
    drawChicks(p, size, dunkel, z);
    p.restore();
}

void EasterBackgroundPainter::drawSky(QPainter& p, QSizeF size, bool dunkel)
{
    const double W = size.width();
    const double H = size.height();
    QLinearGradient verlauf(QPointF(W / 2, 0), QPointF(W / 2, 0.5 * H));
    verlauf.setSpread(QGradient::PadSpread);
    verlauf.setColorAt(0, dunkel ? mit(indigo900, 0.15) : mit(lightBlue100, 0.25));
    verlauf.setColorAt(1, QColor::fromRgba(0x00000000));
    p.fillRect(QRectF(0, 0, W, 0.5 * H), verlauf);
}

void EasterBackgroundPainter::drawClouds(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z)
{
    const double W = size.width();
    const double H = size.height();
    fuellen(p, dunkel ? mit(grey600, 0.12) : mit(weiss, 0.35));
    for (int i = 0; i < 4; ++i) {
        const double x = 50 + z.bruch() * (W - 100);
        const double y = 20 + z.bruch() * 0.2 * H;
        const double k = 0.7 + z.bruch() * 0.6;
        p.save();
        p.translate(x, y);
        p.scale(k, k);
        p.drawEllipse(oval(0, 0, 60, 25));
        p.drawEllipse(oval(-20, -8, 40, 22));
        p.drawEllipse(oval(18, -6, 45, 20));
        p.restore();
    }
}

void EasterBackgroundPainter::drawGrass(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z)
{
    const double W = size.width();
    const double H = size.height();
    const auto huegel = [&](const auto& hoehe, const QColor& farbe) {
        QPainterPath pfad(QPointF(0, H));
        for (double x = 0; x <= W; x += 15)
            pfad.lineTo(x, hoehe(x));
        pfad.lineTo(W, H);
        pfad.closeSubpath();
        p.fillPath(pfad, farbe);
    };
    huegel([H](double x) { return H - 40 - 12 * std::sin(0.04 * x) - 6 * std::sin(0.08 * x); },
           dunkel ? mit(green900, 0.25) : mit(green400, 0.35));
    huegel([H](double x) { return H - 25 - 8 * std::sin(0.06 * x + 1) - 5 * std::sin(0.03 * x); },
           dunkel ? mit(green800, 0.2) : mit(green500, 0.3));
    for (int i = 0; i < 80; ++i) {
        const double x = z.bruch() * W;
        const double b = H - 30 - 12 * std::sin(0.04 * x);
        const double L = 15 + 25 * z.bruch();
        const double k = (z.bruch() - 0.5) * 15;
        const double t = z.bruch();
        const QRgb farbe = dunkel ? mischen(green700, green500, t) : mischen(green500, green700, t);
        strich(p, mit(farbe, dunkel ? 0.3 : 0.4), 2, true);
        QPainterPath halm(QPointF(x, b));
        halm.quadTo(QPointF(x + k, b - 0.6 * L), QPointF(x + 0.3 * k, b - L));
        p.drawPath(halm);
    }
}

void EasterBackgroundPainter::drawEasterEggs(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z)
{
    static constexpr QRgb palette[] = {pink400,   purple400, blue400,   teal400, amber500,
                                       orange400, red400,    indigo400, cyan400, lime500};
    const double W = size.width();
    const double H = size.height();
    const double q = dunkel ? 0.3 : 0.45;
    for (int i = 0; i < 20; ++i) {
        const double x = 20 + z.bruch() * (W - 40);
        const double y = 0.72 * H + z.bruch() * 0.2 * H;
        const double s = 10 + 8 * z.bruch();
        drawSingleEgg(p, palette[i % 10], z, i, x, y, q, s);
    }
    for (int j = 0; j < 8; ++j) {
        const double x = 40 + z.bruch() * (W - 80);
        const double y = 0.1 * H + z.bruch() * 0.45 * H;
        const double s = 8 + 6 * z.bruch();
        drawSingleEgg(p, palette[(j + 3) % 10], z, j + 20, x, y, 0.7 * q, s);
    }
}

void EasterBackgroundPainter::drawSingleEgg(QPainter& p, QRgb farbe, EasterZufall& z, int n, double x, double y,
                                            double q, double s)
{
    const double h = 1.35 * s;
    const double r = (z.bruch() - 0.5) * 0.5;
    p.save();
    p.translate(x, y);
    p.rotate(grad(r));
    fuellen(p, mit(schwarz, 0.08));
    p.drawEllipse(oval(2, 0.1 * h, 1.1 * s, 0.3 * h));
    fuellen(p, mit(farbe, q));
    p.drawEllipse(oval(0, 0, s, h));
    fuellen(p, mit(weiss, 0.5 * q));
    p.drawEllipse(oval(-0.15 * s, -0.2 * h, 0.25 * s, 0.2 * h));
    const QColor muster = mit(weiss, 0.8 * q);
    switch (n % 5) {
    case 0:
        strich(p, muster, 1.5);
        linie(p, -0.38 * s, -0.15 * h, 0.38 * s, -0.15 * h);
        linie(p, -0.35 * s, 0.1 * h, 0.35 * s, 0.1 * h);
        break;
    case 1:
        fuellen(p, muster);
        for (int k = 0; k < 4; ++k) {
            const double a = k * kPi / 2;
            kreis(p, 0.2 * s * std::cos(a), 0.15 * h * std::sin(a), 1.8);
        }
        break;
    case 2: {
        strich(p, muster, 1.5);
        QPainterPath zacken(QPointF(-0.35 * s, 0));
        // Five teeth: the rounding of 0.14 · s must not add a sixth.
        for (double zx = -0.35 * s; zx < 0.35 * s - 1e-9 * s;) {
            zacken.lineTo(zx + 0.07 * s, -0.08 * h);
            zx += 0.14 * s;
            zacken.lineTo(zx, 0);
        }
        p.drawPath(zacken);
        break;
    }
    case 3:
        strich(p, muster, 1.5);
        linie(p, -0.2 * s, -0.2 * h, 0.2 * s, 0.2 * h);
        linie(p, 0.2 * s, -0.2 * h, -0.2 * s, 0.2 * h);
        break;
    default:
        fuellen(p, muster);
        for (int k = 0; k < 6; ++k) {
            const double a = k * kPi / 3;
            kreis(p, 0.22 * s * std::cos(a), 0.18 * h * std::sin(a), 1.3);
        }
        break;
    }
    strich(p, mit(farbe, 0.7 * q), 1);
    p.drawEllipse(oval(0, 0, s, h));
    p.restore();
}

void EasterBackgroundPainter::drawFlowers(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z)
{
    static constexpr QRgb palette[] = {pink300, yellow400, purple300, orange300, red300, weiss};
    const double W = size.width();
    const double H = size.height();
    const double q = dunkel ? 0.3 : 0.45;
    for (int i = 0; i < 18; ++i) {
        const double x = 15 + z.bruch() * (W - 30);
        const double y = 0.45 * H + z.bruch() * 0.4 * H;
        const QRgb farbe = palette[i % 6];
        const double r = 4 + 5 * z.bruch();
        const double L = 18 + 20 * z.bruch();
        strich(p, mit(green600, 0.8 * q), 1.8, true);
        QPainterPath stiel(QPointF(x, y));
        stiel.quadTo(QPointF(x + (z.bruch() - 0.5) * 8, y + 0.6 * L), QPointF(x, y + L));
        p.drawPath(stiel);
        if (i % 2 == 0) {
            const double m = y + 0.4 * L;
            QPainterPath blatt(QPointF(x, m));
            blatt.quadTo(QPointF(x + 8, m - 4), QPointF(x + 12, m));
            blatt.quadTo(QPointF(x + 8, m + 3), QPointF(x, m));
            p.fillPath(blatt, mit(green500, 0.7 * q));
        }
        fuellen(p, mit(farbe, q));
        const int N = 5 + i % 3;
        for (int k = 0; k < N; ++k) {
            const double a = k * 2 * kPi / N + 0.2 * z.bruch();
            p.drawEllipse(oval(x + r * std::cos(a), y + r * std::sin(a), 0.8 * r, 1.1 * r));
        }
        fuellen(p, mit(amber600, 1.2 * q));
        kreis(p, x, y, 0.4 * r);
    }
}

void EasterBackgroundPainter::drawBunnies(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z)
{
    const double W = size.width();
    const double H = size.height();
    const double q = dunkel ? 0.25 : 0.35;
    const QColor fell = mit(dunkel ? grey300 : grey500, q);
    const auto ohr = [&p](QPointF a, QPointF c1, QPointF b, QPointF c2, QPointF e, const QColor& farbe) {
        QPainterPath pfad(a);
        pfad.quadTo(c1, b);
        pfad.quadTo(c2, e);
        p.fillPath(pfad, farbe);
    };
    for (int i = 0; i < 5; ++i) {
        const double x = 50 + z.bruch() * (W - 100);
        const double y = 0.6 * H + z.bruch() * 0.25 * H;
        const double k = 0.8 + 0.5 * z.bruch();
        const bool gespiegelt = z.muenze() == 1;
        p.save();
        p.translate(x, y);
        p.scale(gespiegelt ? -k : k, k);
        fuellen(p, fell);
        p.drawEllipse(oval(0, 0, 28, 22));
        fuellen(p, mit(weiss, 0.6 * q));
        p.drawEllipse(oval(2, 2, 16, 14));
        fuellen(p, fell);
        kreis(p, 16, -8, 11);
        const QColor innen = mit(pink200, 0.8 * q);
        ohr({11, -16}, {8, -42}, {14, -40}, {18, -38}, {15, -16}, fell);
        ohr({12, -18}, {10, -36}, {14, -35}, {16, -34}, {14, -18}, innen);
        ohr({17, -16}, {18, -40}, {24, -38}, {28, -36}, {21, -16}, fell);
        ohr({18, -18}, {19, -35}, {23, -34}, {26, -33}, {20, -18}, innen);
        fuellen(p, mit(weiss, 0.9 * q));
        kreis(p, -15, -2, 6);
        fuellen(p, mit(schwarz, 1.5 * q));
        kreis(p, 20, -10, 2.5);
        fuellen(p, mit(weiss, 1.2 * q));
        kreis(p, 19.5, -11, 1);
        fuellen(p, mit(pink300, 1.2 * q));
        p.drawEllipse(oval(25, -7, 3.5, 2.5));
        strich(p, mit(grey600, 0.8 * q), 0.8);
        linie(p, 25, -6, 36, -9);
        linie(p, 25, -5, 35, -4);
        linie(p, 25, -7, 35, -12);
        fuellen(p, fell);
        p.drawEllipse(oval(10, 10, 8, 5));
        p.restore();
    }
}

void EasterBackgroundPainter::drawButterflies(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z)
{
    static constexpr QRgb palette[] = {blue300, pink300, amber300, purple300, orange300};
    const double W = size.width();
    const double H = size.height();
    const double q = dunkel ? 0.25 : 0.4;
    for (int i = 0; i < 7; ++i) {
        const double x = 30 + z.bruch() * (W - 60);
        const double y = 20 + z.bruch() * 0.55 * H;
        const QRgb farbe = palette[i % 5];
        const double w = 6 + 5 * z.bruch();
        const double r = (z.bruch() - 0.5) * 0.6;
        p.save();
        p.translate(x, y);
        p.rotate(grad(r));
        fuellen(p, mit(farbe, q));
        p.drawEllipse(oval(-0.8 * w, -0.4 * w, 1.5 * w, w));
        p.drawEllipse(oval(0.8 * w, -0.4 * w, 1.5 * w, w));
        p.drawEllipse(oval(-0.6 * w, 0.3 * w, 1.1 * w, 0.7 * w));
        p.drawEllipse(oval(0.6 * w, 0.3 * w, 1.1 * w, 0.7 * w));
        fuellen(p, mit(weiss, 0.6 * q));
        kreis(p, -0.7 * w, -0.3 * w, 0.2 * w);
        kreis(p, 0.7 * w, -0.3 * w, 0.2 * w);
        strich(p, mit(brown600, 1.2 * q), 2, true);
        linie(p, 0, -0.6 * w, 0, 0.5 * w);
        strich(p, mit(brown600, q), 0.8);
        linie(p, 0, -0.6 * w, -0.4 * w, -w);
        linie(p, 0, -0.6 * w, 0.4 * w, -w);
        fuellen(p, mit(brown600, q));
        kreis(p, -0.4 * w, -w, 1.2);
        kreis(p, 0.4 * w, -w, 1.2);
        p.restore();
    }
}

void EasterBackgroundPainter::drawChicks(QPainter& p, QSizeF size, bool dunkel, EasterZufall& z)
{
    const double W = size.width();
    const double H = size.height();
    const double q = dunkel ? 0.25 : 0.4;
    for (int i = 0; i < 3; ++i) {
        const double x = 80 + z.bruch() * (W - 160);
        const double y = 0.7 * H + z.bruch() * 0.15 * H;
        const double k = 0.7 + 0.4 * z.bruch();
        const bool gespiegelt = z.muenze() == 1;
        p.save();
        p.translate(x, y);
        p.scale(gespiegelt ? -k : k, k);
        fuellen(p, mit(yellow400, q));
        kreis(p, 0, 0, 10);
        kreis(p, 9, -10, 7.5);
        QPainterPath fluegel(QPointF(-4, -2));
        fluegel.quadTo(QPointF(-14, 0), QPointF(-12, 6));
        fluegel.quadTo(QPointF(-8, 8), QPointF(-2, 4));
        p.fillPath(fluegel, mit(yellow600, 0.8 * q));
        fuellen(p, mit(schwarz, 1.5 * q));
        kreis(p, 12, -12, 1.8);
        fuellen(p, mit(orange600, 1.2 * q));
        const QPointF schnabel[] = {{15, -9}, {20, -8}, {15, -7}};
        p.drawPolygon(schnabel, 3);
        strich(p, mit(orange500, q), 1.5);
        linie(p, -2, 9, -4, 15);
        linie(p, -4, 15, -8, 15);
        linie(p, 3, 9, 5, 15);
        linie(p, 5, 15, 1, 15);
        p.restore();
    }
}

} // namespace norvana
