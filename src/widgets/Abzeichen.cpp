#include "widgets/Abzeichen.h"

#include <QEvent>
#include <QPainter>

namespace norvana {

Abzeichen::Abzeichen(const QString& text, const TextStil& stil, QWidget* parent) : QWidget(parent), m_text(text)
{
    Typo::anwenden(this, stil);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Abzeichen::setText(const QString& text)
{
    m_text = text;
    updateGeometry();
    update();
}

void Abzeichen::setFarben(FarbRolle fuellung, double deckkraft, FarbRolle rand)
{
    m_fuellung = fuellung;
    m_deckkraft = deckkraft;
    m_rand = rand;
    update();
}

void Abzeichen::setRadius(double r)
{
    m_radius = r;
    update();
}

void Abzeichen::setInnenabstand(int waagrecht, int senkrecht)
{
    m_waagrecht = waagrecht;
    m_senkrecht = senkrecht;
    updateGeometry();
    update();
}

QColor Abzeichen::textFarbe() const
{
    return palette().color(QPalette::WindowText);
}

QColor Abzeichen::fuellung() const
{
    if (!m_fuellung.gesetzt())
        return {};
    QColor c = m_fuellung.farbe();
    c.setAlphaF(float(c.alphaF() * m_deckkraft));
    return c;
}

QSize Abzeichen::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_text) + 2 * m_waagrecht + 2, fm.height() + 2 * m_senkrecht};
}

void Abzeichen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r = QRectF(rect());
    if (m_rand.gesetzt()) {
        r.adjust(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(m_rand.farbe(), 1));
    } else {
        p.setPen(Qt::NoPen);
    }
    p.setBrush(m_fuellung.gesetzt() ? QBrush(fuellung()) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(r, m_radius, m_radius);
    p.setPen(textFarbe());
    p.setFont(font());
    const QRect innen = rect().adjusted(m_waagrecht, m_senkrecht, -m_waagrecht, -m_senkrecht);
    const QString gezeigt = QFontMetrics(font()).elidedText(m_text, Qt::ElideRight, innen.width());
    p.drawText(innen, Qt::AlignCenter | Qt::TextSingleLine, gezeigt);
}

void Abzeichen::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(e);
}

} // namespace norvana
