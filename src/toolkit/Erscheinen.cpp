#include "toolkit/Erscheinen.h"

#include <QPaintDevice>
#include <QPainter>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace norvana {

namespace {
// One strip's picture: a route 1280 pixels wide is drawn in strips of 102 rows.
constexpr int streifenBytes = 512 * 1024;
} // namespace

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
    // The widget and its children as one image at the opacity, made strip by strip
    // through one small picture: a whole picture of a route would be a second
    // window-sized one beside the backing store, at the moment a new screen is being
    // built (Qt's own source picture is even a new one each frame, the last kept in the
    // pixmap cache while it makes the next). The same pixels, but that a gradient's
    // colour steps may come out one or two apart at another offset.
    const qreal dpr = p->device() ? p->device()->devicePixelRatio() : 1.0;
    const QSize groesse = m_ziel->size();
    const int zeilenPixel = std::max(1, qCeil(groesse.width() * dpr));
    // A strip starts on a whole pixel at a fractional scale too (at 1.25, every 4 rows);
    // where no small step does, the widget is one strip.
    int schritt = 1;
    while (schritt <= 16 && std::abs(schritt * dpr - std::round(schritt * dpr)) > 1e-6)
        ++schritt;
    int streifen = groesse.height();
    if (schritt <= 16)
        streifen = std::clamp(int(streifenBytes / (4 * zeilenPixel) / dpr) / schritt * schritt, schritt,
                              std::max(schritt, groesse.height()));
    const QSize bildGroesse(zeilenPixel, qCeil(streifen * dpr));
    if (m_bild.size() != bildGroesse || !qFuzzyCompare(m_bild.devicePixelRatio(), dpr)) {
        m_bild = QPixmap(bildGroesse);
        m_bild.setDevicePixelRatio(dpr);
    }
    // Only the strips the paint reaches (a part of the window painted again).
    const QRectF noetig =
        p->hasClipping() ? p->clipBoundingRect().translated(-m_versatz) : QRectF(QPointF(), QSizeF(groesse));
    p->save();
    p->setOpacity(m_deckkraft);
    for (int y = 0; y < groesse.height(); y += streifen) {
        const QRect band(0, y, groesse.width(), std::min(streifen, groesse.height() - y));
        if (!noetig.intersects(band))
            continue;
        m_bild.fill(Qt::transparent);
        m_ziel->render(&m_bild, QPoint(), QRegion(band), QWidget::DrawChildren);
        p->drawPixmap(m_versatz + QPointF(band.topLeft()), m_bild,
                      QRectF(0, 0, band.width() * dpr, band.height() * dpr));
    }
    p->restore();
}

} // namespace norvana
