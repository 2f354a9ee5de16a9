#include "toolkit/Trennlinie.h"

#include <QPainter>

namespace norvana {

Trennlinie::Trennlinie(Qt::Orientation richtung, QWidget* parent) : QWidget(parent), m_richtung(richtung)
{
    if (richtung == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void Trennlinie::setEinzug(int anfang, int ende)
{
    m_anfang = anfang;
    m_ende = ende;
    update();
}

void Trennlinie::setFarbe(FarbRolle farbe)
{
    m_farbe = std::move(farbe);
    update();
}

QColor Trennlinie::farbe() const
{
    return m_farbe.farbe();
}

QSize Trennlinie::sizeHint() const
{
    return m_richtung == Qt::Horizontal ? QSize(16, 1) : QSize(1, 16);
}

void Trennlinie::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QRect r = rect();
    if (m_richtung == Qt::Horizontal) {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        r.adjust(rtl ? m_ende : m_anfang, 0, -(rtl ? m_anfang : m_ende), 0);
    } else {
        r.adjust(0, m_anfang, 0, -m_ende);
    }
    p.fillRect(r, farbe());
}

} // namespace norvana
