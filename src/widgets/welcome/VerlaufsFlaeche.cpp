#include "widgets/welcome/VerlaufsFlaeche.h"
#include "toolkit/Thema.h"
#include "utils/AppColorsX.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace norvana {

VerlaufsFlaeche::VerlaufsFlaeche(Farben farben, QWidget* parent) : QWidget(parent), m_farben(std::move(farben))
{
    connect(&Thema::instanz(), &Thema::geaendert, this, qOverload<>(&QWidget::update));
}

VerlaufsFlaeche::Farben VerlaufsFlaeche::heldenVerlauf()
{
    return [] { return AppColorsX::colors().heroGradient; };
}

VerlaufsFlaeche::Farben VerlaufsFlaeche::heldenVerlaufKurz()
{
    return [] { return AppColorsX::colors().heroGradientShort(); };
}

void VerlaufsFlaeche::setFarben(Farben farben)
{
    m_farben = std::move(farben);
    update();
}

void VerlaufsFlaeche::setRadius(double radius, bool nurOben)
{
    m_radius = radius;
    m_nurOben = nurOben;
    update();
}

void VerlaufsFlaeche::setDiagonal(bool ja)
{
    m_diagonal = ja;
    update();
}

void VerlaufsFlaeche::setMalHoehe(std::function<int()> hoehe)
{
    m_hoehe = std::move(hoehe);
    update();
}

void VerlaufsFlaeche::paintEvent(QPaintEvent*)
{
    const QList<QColor> f = farben();
    if (f.isEmpty())
        return;
    QRectF r = rect();
    if (m_hoehe)
        r.setHeight(std::clamp(m_hoehe(), 0, height()));
    if (r.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), m_diagonal ? r.bottomRight() : r.bottomLeft());
    for (int i = 0; i < f.size(); ++i)
        g.setColorAt(f.size() == 1 ? 0 : double(i) / (f.size() - 1), f[i]);
    QPainterPath pfad;
    if (m_radius <= 0) {
        pfad.addRect(r);
    } else if (m_nurOben) {
        QRectF unten = r.adjusted(0, m_radius, 0, 0);
        pfad.setFillRule(Qt::WindingFill);
        pfad.addRoundedRect(r, m_radius, m_radius);
        pfad.addRect(unten);
        pfad = pfad.simplified();
    } else {
        pfad.addRoundedRect(r, m_radius, m_radius);
    }
    p.fillPath(pfad, g);
}

} // namespace norvana
