#include "toolkit/Erscheinen.h"

#include <QPainter>

namespace norvana {

void Erscheinen::setDeckkraft(double d)
{
    if (qFuzzyCompare(d, m_deckkraft))
        return;
    m_deckkraft = d;
    update();
}

void Erscheinen::setVersatz(QPointF v)
{
    if (v == m_versatz)
        return;
    m_versatz = v;
    updateBoundingRect();
    update();
}

QRectF Erscheinen::boundingRectFor(const QRectF& r) const
{
    return r.united(r.translated(m_versatz));
}

void Erscheinen::draw(QPainter* p)
{
    if (m_deckkraft <= 0.001)
        return;
    QPoint ursprung;
    const QPixmap bild = sourcePixmap(Qt::LogicalCoordinates, &ursprung, QGraphicsEffect::NoPad);
    if (bild.isNull())
        return;
    p->save();
    p->setOpacity(m_deckkraft);
    p->drawPixmap(QPointF(ursprung) + m_versatz, bild);
    p->restore();
}

} // namespace norvana
