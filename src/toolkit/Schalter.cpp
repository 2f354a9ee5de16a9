#include "toolkit/Schalter.h"
#include "toolkit/Fokusring.h"
#include "toolkit/Animation.h"
#include "toolkit/MaterialIcons.h"
#include "toolkit/StilBlatt.h"
#include "utils/AppColorsX.h"

#include <QKeyEvent>
#include <QPainter>

namespace norvana {

Schalter::Schalter(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor Schalter::spurFarbe() const
{
    const FarbSchema& s = AppColorsX::scheme();
    if (!isEnabled())
        return isChecked() ? StilBlatt::mitAlpha(s.onSurface, 0.12) : StilBlatt::mitAlpha(s.surfaceContainerHighest, 0.12);
    return isChecked() ? s.primary : s.surfaceContainerHighest;
}

void Schalter::checkStateSet()
{
    QAbstractButton::checkStateSet();
    gleiten();
}

void Schalter::nextCheckState()
{
    QAbstractButton::nextCheckState();
    gleiten();
}

void Schalter::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void Schalter::gleiten()
{
    const double ziel = isChecked() ? 1 : 0;
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    if (!isVisible() || !Animation::aktiv()) {
        m_lage = ziel;
        update();
        return;
    }
    const double von = m_lage;
    m_animation = Animation::starten(
        this, 150, QEasingCurve::OutCubic,
        [this, von, ziel](double t) {
            m_lage = von + (ziel - von) * t;
            update();
        },
        [this] { m_animation = nullptr; });
}

void Schalter::paintEvent(QPaintEvent*)
{
    const FarbSchema& s = AppColorsX::scheme();
    const AppColors& f = AppColorsX::colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF spur = QRectF(0, 0, 52, 32).translated((width() - 52) / 2.0, (height() - 32) / 2.0);
    const bool an = isEnabled();
    const bool ein = isChecked();

    p.setPen(ein ? Qt::NoPen : QPen(an ? f.textSecondary : StilBlatt::mitAlpha(s.onSurface, 0.12), 2));
    p.setBrush(spurFarbe());
    p.drawRoundedRect(ein ? spur : spur.adjusted(1, 1, -1, -1), 16, 16);

    const bool gedrueckt = isDown();
    const double d = gedrueckt ? 28 : 16 + 8 * m_lage;
    const double links = spur.left() + 16, rechts = spur.right() - 16;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double lage = rtl ? 1 - m_lage : m_lage;
    const QPointF mitte(links + (rechts - links) * lage, spur.center().y());

    if (an && underMouse()) {
        p.setPen(Qt::NoPen);
        p.setBrush(StilBlatt::mitAlpha(ein ? s.primary : s.onSurface, 0.08));
        p.drawEllipse(mitte, 20, 20);
    }
    QColor daumen = ein ? s.onPrimary : f.textSecondary;
    if (!an)
        daumen = ein ? f.surface : StilBlatt::mitAlpha(s.onSurface, 0.38);
    p.setPen(Qt::NoPen);
    p.setBrush(daumen);
    p.drawEllipse(mitte, d / 2, d / 2);
    if (m_lage > 0.6) {
        QColor haken = an ? s.onPrimaryContainer : StilBlatt::mitAlpha(s.onSurface, 0.38);
        haken.setAlphaF(float(haken.alphaF() * std::min(1.0, (m_lage - 0.6) / 0.4)));
        MaterialIcons::malen(p, QRectF(mitte - QPointF(8, 8), QSizeF(16, 16)), QStringLiteral("check"), haken);
    }
    Fokusring::malenWennSichtbar(p, spur.adjusted(-4, -4, 4, 4).intersected(QRectF(rect())), 20, this);
}

} // namespace norvana
