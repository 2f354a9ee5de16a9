#include "toolkit/Erscheinen.h"

#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

namespace norvana {

Erscheinen::Erscheinen(QWidget* ziel) : m_ziel(ziel) {}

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
    if (m_deckkraft <= 0.001 || !m_ziel || m_ziel->size().isEmpty())
        return;
    // Qt's source picture is a new pixmap each frame, and it keeps the last
    // one in the pixmap cache while it makes the next: for a route that is two
    // window-sized pictures at once. One kept picture, drawn again, is enough.
    const qreal dpr = p->device() ? p->device()->devicePixelRatio() : 1.0;
    const QSize groesse = m_ziel->size() * dpr;
    if (m_bild.size() != groesse || !qFuzzyCompare(m_bild.devicePixelRatio(), dpr)) {
        m_bild = QPixmap(groesse);
        m_bild.setDevicePixelRatio(dpr);
    }
    m_bild.fill(Qt::transparent);
    m_ziel->render(&m_bild, QPoint(), QRegion(), QWidget::DrawChildren);
    p->save();
    p->setOpacity(m_deckkraft);
    p->drawPixmap(m_versatz, m_bild);
    p->restore();
}

} // namespace norvana
