#include "utils/Schatten.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace norvana {

void Schatten::malen(QPainter& p, const QRectF& box, double radius, const QList<Schatten>& schatten)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Schatten& s : schatten) {
        const QRectF kern = box.translated(s.versatz).adjusted(-s.ausbreitung, -s.ausbreitung, s.ausbreitung,
                                                               s.ausbreitung);
        // The blur spreads the colour over about one blur radius; layers of
        // equal alpha from the outside in give a linear fall-off.
        const int schichten = std::clamp(int(std::ceil(s.unschaerfe)), 1, 12);
        const double schritt = s.unschaerfe / schichten;
        QColor f = s.farbe;
        f.setAlphaF(s.farbe.alphaF() / schichten);
        p.setBrush(f);
        for (int i = 0; i < schichten; ++i) {
            const double aussen = s.unschaerfe / 2 - i * schritt;
            const QRectF r = kern.adjusted(-aussen, -aussen, aussen, aussen);
            const double rr = std::max(0.0, radius + aussen);
            p.drawRoundedRect(r, rr, rr);
        }
    }
    p.restore();
}

QMarginsF Schatten::reichweite(const QList<Schatten>& schatten)
{
    QMarginsF m;
    for (const Schatten& s : schatten) {
        const double r = s.unschaerfe / 2 + s.ausbreitung;
        m.setLeft(std::max(m.left(), r - s.versatz.x()));
        m.setRight(std::max(m.right(), r + s.versatz.x()));
        m.setTop(std::max(m.top(), r - s.versatz.y()));
        m.setBottom(std::max(m.bottom(), r + s.versatz.y()));
    }
    return m;
}

} // namespace norvana
