#include "widgets/welcome/Sprechblase.h"
#include "toolkit/Thema.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace norvana {

Sprechblase::Sprechblase(FarbRolle fuellung, double radius, double spitze, QWidget* parent)
    : QWidget(parent), m_inhalt(new QVBoxLayout(this)), m_fuellung(std::move(fuellung)), m_radius(radius),
      m_spitze(spitze)
{
    m_inhalt->setSpacing(0);
    setSchatten({{QColor(0, 0, 0, 38), QPointF(0, 2), 6, 0}});
    connect(&Thema::instanz(), &Thema::geaendert, this, qOverload<>(&QWidget::update));
}

void Sprechblase::setFuellung(FarbRolle fuellung)
{
    m_fuellung = std::move(fuellung);
    update();
}

void Sprechblase::setSchatten(QList<Schatten> schatten)
{
    m_schatten = std::move(schatten);
    const QMarginsF s = Schatten::reichweite(m_schatten);
    m_inhalt->setContentsMargins(int(std::ceil(s.left())) + 14, int(std::ceil(s.top())) + 10,
                                 int(std::ceil(s.right())) + 14, int(std::ceil(s.bottom())) + 10);
    update();
}

QRectF Sprechblase::blase() const
{
    const QMarginsF s = Schatten::reichweite(m_schatten);
    return QRectF(rect()).marginsRemoved(
        QMarginsF(std::ceil(s.left()), std::ceil(s.top()), std::ceil(s.right()), std::ceil(s.bottom())));
}

void Sprechblase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = blase();
    if (!m_schatten.isEmpty())
        Schatten::malen(p, r, m_radius, m_schatten);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double ol = rtl ? m_radius : m_spitze;
    const double orr = rtl ? m_spitze : m_radius;
    const double u = m_radius;
    QPainterPath pfad;
    pfad.moveTo(r.left() + ol, r.top());
    pfad.lineTo(r.right() - orr, r.top());
    pfad.quadTo(r.right(), r.top(), r.right(), r.top() + orr);
    pfad.lineTo(r.right(), r.bottom() - u);
    pfad.quadTo(r.right(), r.bottom(), r.right() - u, r.bottom());
    pfad.lineTo(r.left() + u, r.bottom());
    pfad.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - u);
    pfad.lineTo(r.left(), r.top() + ol);
    pfad.quadTo(r.left(), r.top(), r.left() + ol, r.top());
    p.fillPath(pfad, m_fuellung.farbeOder(Qt::white));
}

} // namespace norvana
