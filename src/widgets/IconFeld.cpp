#include "widgets/IconFeld.h"

#include "toolkit/Icon.h"

#include <QPainter>
#include <QVBoxLayout>

namespace norvana {

IconFeld::IconFeld(const QString& icon, int seite, double iconGroesse, double radius, FarbRolle fuellung,
                   double deckkraft, FarbRolle iconFarbe, QWidget* parent)
    : QWidget(parent), m_radius(radius), m_fuellung(fuellung), m_deckkraft(deckkraft)
{
    setFixedSize(seite, seite);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_icon = new Icon(icon, iconGroesse, iconFarbe);
    l->addWidget(m_icon, 0, Qt::AlignCenter);
}

void IconFeld::setFarben(FarbRolle fuellung, double deckkraft, FarbRolle iconFarbe)
{
    m_fuellung = fuellung;
    m_deckkraft = deckkraft;
    m_icon->setFarbe(iconFarbe);
    update();
}

void IconFeld::setIconName(const QString& name)
{
    m_icon->setName(name);
}

QColor IconFeld::fuellung() const
{
    QColor c = m_fuellung.farbe();
    c.setAlphaF(c.alphaF() * m_deckkraft);
    return c;
}

void IconFeld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fuellung());
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

} // namespace norvana
