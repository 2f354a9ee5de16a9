#include "widgets/welcome/KelmoNachLinks.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"

#include <QPainter>
#include <cmath>

namespace norvana {

KelmoNachLinks::KelmoNachLinks(const QString& icon, double groesse, FarbRolle farbe, const QString& semanticLabel,
                               QWidget* parent)
    : QWidget(parent), m_icon(icon), m_groesse(groesse), m_farbe(std::move(farbe))
{
    setAccessibleName(semanticLabel);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize KelmoNachLinks::sizeHint() const
{
    const int s = int(std::lround(m_groesse));
    return {s, s};
}

void KelmoNachLinks::setIcon(const QString& icon, FarbRolle farbe, int ueberblendenMs)
{
    if (icon == m_icon) {
        m_farbe = std::move(farbe);
        update();
        return;
    }
    if (m_animation)
        m_animation->beenden();
    m_altIcon = m_icon;
    m_altFarbe = m_farbe;
    m_icon = icon;
    m_farbe = std::move(farbe);
    m_ueberblendung = 0;
    if (ueberblendenMs <= 0) {
        m_ueberblendung = 1;
    } else {
        m_animation = Animation::starten(
            this, ueberblendenMs, QEasingCurve::Linear,
            [this](double t) {
                m_ueberblendung = t;
                update();
            },
            [this] {
                m_ueberblendung = 1;
                update();
            });
    }
    update();
}

QPointF KelmoNachLinks::aufGlyphe(QPointF punkt) const
{
    if (!gespiegelt())
        return punkt;
    return {width() - punkt.x(), punkt.y()};
}

void KelmoNachLinks::glyphMalen(QPainter& p, const QString& icon, const QColor& farbe, double deckkraft) const
{
    if (deckkraft <= 0 || icon.isEmpty())
        return;
    p.save();
    p.setOpacity(deckkraft);
    const QRectF r(QPointF((width() - m_groesse) / 2, (height() - m_groesse) / 2), QSizeF(m_groesse, m_groesse));
    if (icon == figur) {
        // Half a turn about the vertical axis through the centre.
        p.translate(r.center().x(), 0);
        p.scale(-1, 1);
        p.translate(-r.center().x(), 0);
    }
    // Drawn in absolute direction: the mirroring above is the only one.
    MaterialIcons::malen(p, r, icon, farbe, Qt::LeftToRight);
    p.restore();
}

void KelmoNachLinks::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (m_ueberblendung < 1)
        glyphMalen(p, m_altIcon, m_altFarbe.farbeOder(Qt::white), 1 - m_ueberblendung);
    glyphMalen(p, m_icon, m_farbe.farbeOder(Qt::white), m_ueberblendung);
}

} // namespace norvana
