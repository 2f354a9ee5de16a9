#include "toolkit/Fortschrittsbalken.h"
#include "utils/AppColorsX.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QPainter>
#include <algorithm>

namespace norvana {

Fortschrittsbalken::Fortschrittsbalken(QWidget* parent) : QWidget(parent), m_takt(new Zeitgeber(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(4);
    m_takt->setIntervall(16);
    connect(m_takt, &Zeitgeber::timeout, this, qOverload<>(&QWidget::update));
}

void Fortschrittsbalken::setWert(double wert)
{
    m_wert = std::clamp(wert, 0.0, 1.0);
    taktPruefen();
    update();
}

void Fortschrittsbalken::setUnbestimmt()
{
    m_wert.reset();
    taktPruefen();
    update();
}

void Fortschrittsbalken::setFarben(FarbRolle balken, FarbRolle spur)
{
    m_balken = std::move(balken);
    m_spur = std::move(spur);
    update();
}

QColor Fortschrittsbalken::balkenFarbe() const
{
    return m_balken.farbeOder(AppColorsX::scheme(this).primary);
}

QColor Fortschrittsbalken::spurFarbe() const
{
    return m_spur.farbeOder(AppColorsX::scheme(this).secondaryContainer);
}

void Fortschrittsbalken::taktPruefen()
{
    if (!m_wert && isVisible())
        m_takt->start();
    else
        m_takt->stop();
}

void Fortschrittsbalken::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    taktPruefen();
}

void Fortschrittsbalken::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    m_takt->stop();
}

void Fortschrittsbalken::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF r = QRectF(rect()).adjusted(0, (height() - 4) / 2.0, 0, -(height() - 4) / 2.0);
    const double rad = r.height() / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto stueck = [&](double von, double bis) {
        von = std::clamp(von, 0.0, 1.0);
        bis = std::clamp(bis, 0.0, 1.0);
        if (bis <= von)
            return QRectF();
        double x0 = r.left() + von * r.width(), x1 = r.left() + bis * r.width();
        if (rtl) {
            const double a = r.right() - (x1 - r.left()), b = r.right() - (x0 - r.left());
            x0 = a;
            x1 = b;
        }
        return QRectF(x0, r.top(), x1 - x0, r.height());
    };
    p.setBrush(spurFarbe());
    p.drawRoundedRect(r, rad, rad);
    p.setBrush(balkenFarbe());
    if (m_wert) {
        const QRectF b = stueck(0, *m_wert);
        if (!b.isEmpty())
            p.drawRoundedRect(b, rad, rad);
        return;
    }
    // Two bars chase each other across the track every 1.8 s.
    const double t = double(Uhr::monoton() % 1800) / 1800.0;
    auto welle = [](double t, double a, double b) { return std::clamp((t - a) / (b - a), 0.0, 1.0); };
    const double k1 = welle(t, 0.0, 0.75), s1 = welle(t, 0.1, 0.9);
    const double k2 = welle(t, 0.45, 1.0), s2 = welle(t, 0.6, 1.0);
    for (const QRectF& b : {stueck(s1 * 1.2 - 0.2, k1 * 1.4 - 0.1), stueck(s2 * 1.4 - 0.3, k2 * 1.3)})
        if (!b.isEmpty())
            p.drawRoundedRect(b, rad, rad);
}

} // namespace norvana
