#include "toolkit/Icon.h"
#include "toolkit/MaterialIcons.h"

#include <QPainter>
#include <cmath>

namespace norvana {

Icon::Icon(const QString& name, double groesse, FarbRolle farbe, QWidget* parent)
    : QWidget(parent), m_name(name), m_groesse(groesse), m_farbe(std::move(farbe))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Icon::setName(const QString& name)
{
    m_name = name;
    update();
}

void Icon::setGroesse(double groesse)
{
    m_groesse = groesse;
    updateGeometry();
    update();
}

void Icon::setFarbe(FarbRolle farbe)
{
    m_farbe = std::move(farbe);
    update();
}

QColor Icon::farbe() const
{
    return m_farbe.farbeOder(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
}

QSize Icon::sizeHint() const
{
    const int s = int(std::ceil(m_groesse));
    return {s, s};
}

void Icon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    MaterialIcons::malen(p, rect(), m_name, farbe(), layoutDirection());
}

} // namespace norvana
