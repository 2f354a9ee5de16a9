#include "toolkit/Karte.h"
#include "toolkit/Fokusring.h"
#include "toolkit/StilBlatt.h"
#include "utils/AppColorsX.h"
#include "utils/StartFarben.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace norvana {

namespace {
QList<Schatten> erhobenSchatten(const AppColors& f)
{
    QColor a = f.shadow;
    return {{a, QPointF(0, 1), 3, 0}, {StilBlatt::mitAlpha(a, 0.7), QPointF(0, 2), 6, 0}};
}
} // namespace

Karte::Karte(Art art, QWidget* parent) : QFrame(parent), m_art(art), m_inhalt(new QVBoxLayout(this))
{
    m_radius = (art == Art::start || art == Art::angehoben) ? 16 : 12;
    m_inhalt->setSpacing(8);
    raenderSetzen();
}

QList<Schatten> Karte::schatten() const
{
    const StartFarben& s = StartFarben::von(this);
    switch (m_art) {
    case Art::erhoben:
        return erhobenSchatten(AppColorsX::colors(this));
    case Art::start:
        return s.cardShadow;
    case Art::angehoben:
        return s.raisedShadow;
    default:
        return {};
    }
}

void Karte::raenderSetzen()
{
    // The light set has the larger shadows; keep their room in both themes.
    QList<Schatten> hell;
    switch (m_art) {
    case Art::erhoben:
        hell = erhobenSchatten(AppColors::light());
        break;
    case Art::start:
        hell = StartFarben::light().cardShadow;
        break;
    case Art::angehoben:
        hell = StartFarben::light().raisedShadow;
        break;
    default:
        break;
    }
    m_schattenRaum = Schatten::reichweite(hell);
    const QMarginsF& r = m_schattenRaum;
    setContentsMargins(int(std::ceil(r.left())), int(std::ceil(r.top())), int(std::ceil(r.right())),
                       int(std::ceil(r.bottom())));
    m_inhalt->setContentsMargins(m_innen, m_innen, m_innen, m_innen);
}

void Karte::setInnenabstand(int px)
{
    m_innen = px;
    raenderSetzen();
}

void Karte::setRadius(double r)
{
    m_radius = r;
    update();
}

void Karte::setFarben(FarbRolle fuellung, FarbRolle rand)
{
    m_fuellung = std::move(fuellung);
    m_rand = std::move(rand);
    update();
}

void Karte::setKlickbar(bool ja)
{
    m_tippen.klickbar = ja;
    setAttribute(Qt::WA_Hover, ja);
    setCursor(ja ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(ja ? Qt::TabFocus : Qt::NoFocus);
}

QColor Karte::fuellung() const
{
    if (m_fuellung.gesetzt())
        return m_fuellung.farbe();
    const AppColors& f = AppColorsX::colors(this);
    const StartFarben& s = StartFarben::von(this);
    switch (m_art) {
    case Art::umrandet:
    case Art::erhoben:
        return f.surface;
    case Art::gefuellt:
        return f.surfaceVariant;
    case Art::start:
        return s.card;
    case Art::kachel:
        return s.tile;
    case Art::angehoben:
        return s.raised;
    }
    return f.surface;
}

QColor Karte::rand() const
{
    if (m_rand.gesetzt() || m_fuellung.gesetzt())
        return m_rand.farbe();
    const AppColors& f = AppColorsX::colors(this);
    const StartFarben& s = StartFarben::von(this);
    switch (m_art) {
    case Art::umrandet:
        return f.border;
    case Art::start:
    case Art::angehoben:
        return s.cardBorder;
    case Art::kachel:
        return s.tileBorder;
    case Art::erhoben:
    case Art::gefuellt:
        return {};
    }
    return {};
}

QRectF Karte::kartenRect() const
{
    return QRectF(rect()).marginsRemoved(QMarginsF(contentsMargins()));
}

void Karte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF k = kartenRect();
    const QColor innen = fuellung();
    Schatten::malen(p, k, m_radius, schatten(), innen.alpha() == 255);
    const QColor r = rand();
    const bool mitRand = r.isValid() && r.alpha() > 0;
    p.setPen(mitRand ? QPen(r, 1) : Qt::NoPen);
    p.setBrush(innen);
    const QRectF flaeche = mitRand ? k.adjusted(0.5, 0.5, -0.5, -0.5) : k;
    p.drawRoundedRect(flaeche, m_radius, m_radius);
    if (m_tippen.klickbar && isEnabled() && (underMouse() || m_tippen.gedrueckt)) {
        p.setPen(Qt::NoPen);
        p.setBrush(StilBlatt::mitAlpha(AppColorsX::scheme(this).onSurface, m_tippen.gedrueckt ? 0.1 : 0.05));
        p.drawRoundedRect(flaeche, m_radius, m_radius);
    }
    if (m_tippen.klickbar)
        Fokusring::malenWennSichtbar(p, k, m_radius, this);
}

void Karte::mousePressEvent(QMouseEvent* e)
{
    if (!m_tippen.druecken(this, e))
        QFrame::mousePressEvent(e);
}

void Karte::mouseReleaseEvent(QMouseEvent* e)
{
    bool klick = false;
    if (!m_tippen.loslassen(this, e, klick))
        QFrame::mouseReleaseEvent(e);
    else if (klick)
        emit geklickt();
}

void Karte::keyPressEvent(QKeyEvent* e)
{
    if (m_tippen.taste(e))
        emit geklickt();
    else
        QFrame::keyPressEvent(e);
}

} // namespace norvana
