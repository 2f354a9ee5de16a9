#include "toolkit/MaterialMalen.h"
#include "toolkit/Thema.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace norvana::stil {

void chevron(QPainter* p, const QRectF& r, const QColor& c, int richtung)
{
    const double s = std::min(r.width(), r.height()) * 0.5;
    const QPointF m = r.center();
    QPainterPath pfad;
    const double h = s / 2, q = s / 4;
    switch (richtung) {
    case 0:
        pfad.moveTo(m.x() - h, m.y() - q);
        pfad.lineTo(m.x(), m.y() + q);
        pfad.lineTo(m.x() + h, m.y() - q);
        break;
    case 1:
        pfad.moveTo(m.x() - h, m.y() + q);
        pfad.lineTo(m.x(), m.y() - q);
        pfad.lineTo(m.x() + h, m.y() + q);
        break;
    case 2:
        pfad.moveTo(m.x() + q, m.y() - h);
        pfad.lineTo(m.x() - q, m.y());
        pfad.lineTo(m.x() + q, m.y() + h);
        break;
    default:
        pfad.moveTo(m.x() - q, m.y() - h);
        pfad.lineTo(m.x() + q, m.y());
        pfad.lineTo(m.x() - q, m.y() + h);
        break;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(Qt::NoBrush);
    p->drawPath(pfad);
    p->restore();
}

QColor achtBit(const QColor& c)
{
    return QColor::fromRgba(c.rgba());
}

void flaecheMalen(QPainter* p, const QRectF& r, double radius, const QColor& grund, const QColor& rand,
                  double randBreite)
{
    radius = std::min({radius, r.width() / 2, r.height() / 2});
    const QColor flaeche = achtBit(grund), linie = achtBit(rand);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    QPainterPath aussen;
    aussen.addRoundedRect(r, radius, radius);
    if (flaeche.alpha() > 0) {
        // The background reaches to the middle of the border, as a sheet clips it.
        const double halb = randBreite / 2;
        p->setBrush(flaeche);
        p->drawRoundedRect(r.adjusted(halb, halb, -halb, -halb), radius - halb, radius - halb);
    }
    if (linie.alpha() > 0 && randBreite > 0) {
        QPainterPath ring = aussen; // odd-even: the inner outline cuts the ring out
        const double innen = std::max(0.0, radius - randBreite);
        ring.addRoundedRect(r.adjusted(randBreite, randBreite, -randBreite, -randBreite), innen, innen);
        p->setBrush(linie);
        p->drawPath(ring);
    }
    p->restore();
}

int schriftPixel(double px)
{
    return std::max(1, int(std::lround(px * Thema::instanz().textFaktor())));
}

} // namespace norvana::stil
