#include "toolkit/Fortschrittsring.h"
#include "utils/AppColorsX.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace norvana {

Fortschrittsring::Fortschrittsring(int durchmesser, QWidget* parent)
    : QWidget(parent), m_durchmesser(durchmesser), m_takt(new Zeitgeber(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_takt->setIntervall(16);
    connect(m_takt, &Zeitgeber::timeout, this, qOverload<>(&QWidget::update));
}

void Fortschrittsring::setWert(double wert)
{
    m_wert = std::clamp(wert, 0.0, 1.0);
    taktPruefen();
    update();
}

void Fortschrittsring::setUnbestimmt()
{
    m_wert.reset();
    taktPruefen();
    update();
}

void Fortschrittsring::setStrich(double breite)
{
    m_strich = breite;
    update();
}

void Fortschrittsring::setFarbe(FarbRolle farbe)
{
    m_farbe = std::move(farbe);
    update();
}

QColor Fortschrittsring::farbe() const
{
    return m_farbe.farbeOder(AppColorsX::scheme(this).primary);
}

void Fortschrittsring::taktPruefen()
{
    if (!m_wert && isVisible()) {
        // One step a frame of the screen it is on, never faster than 60 a second.
        const QScreen* schirm = screen();
        const double hz = schirm && schirm->refreshRate() > 1 ? schirm->refreshRate() : 60.0;
        m_takt->setIntervall(std::max<qint64>(16, qint64(std::ceil(1000.0 / hz))));
        m_takt->start();
    } else
        m_takt->stop();
}

void Fortschrittsring::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    taktPruefen();
}

void Fortschrittsring::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    m_takt->stop();
}

void Fortschrittsring::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double d = std::min(width(), height()) - m_strich;
    const QRectF r((width() - d) / 2, (height() - d) / 2, d, d);
    if (m_wert) {
        p.setPen(QPen(AppColorsX::scheme(this).secondaryContainer, m_strich, Qt::SolidLine, Qt::FlatCap));
        p.drawEllipse(r);
        p.setPen(QPen(farbe(), m_strich, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(r, 90 * 16, -int(std::lround(*m_wert * 360 * 16)));
        return;
    }
    // The arc grows and shrinks while the whole turns.
    const qint64 ms = Uhr::monoton();
    const double dreh = double(ms % 1568) / 1568.0 * 360.0;
    const double phase = double(ms % 1333) / 1333.0;
    const double welle = phase < 0.5 ? phase * 2 : (1 - phase) * 2;
    const double laenge = 20 + 250 * (0.5 - 0.5 * std::cos(welle * M_PI));
    const double start = 90 - dreh - double(ms % 5332) / 5332.0 * 720.0;
    p.setPen(QPen(farbe(), m_strich, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(r, int(std::lround(start * 16)), -int(std::lround(laenge * 16)));
}

} // namespace norvana
