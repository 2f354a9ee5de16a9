#include "toolkit/MaterialStil.h"
#include "toolkit/StilBlatt.h"
#include "utils/AppColorsX.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace norvana {

MaterialStil::MaterialStil() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

namespace {

void chevron(QPainter* p, const QRectF& r, const QColor& c, int richtung)
{
    // richtung: 0 down, 1 up, 2 left, 3 right
    const double s = std::min(r.width(), r.height()) * 0.5;
    const QPointF m = r.center();
    QPainterPath pfad;
    const double h = s / 2, q = s / 4;
    switch (richtung) {
    case 0:
        pfad.moveTo(m.x() - h, m.y() - q);
        pfad.lineTo(m.x(), m.y() + q);
        pfad.lineTo(m.x() + h, m.y() - q);
        break;
    case 1:
        pfad.moveTo(m.x() - h, m.y() + q);
        pfad.lineTo(m.x(), m.y() - q);
        pfad.lineTo(m.x() + h, m.y() + q);
        break;
    case 2:
        pfad.moveTo(m.x() + q, m.y() - h);
        pfad.lineTo(m.x() - q, m.y());
        pfad.lineTo(m.x() + q, m.y() + h);
        break;
    default:
        pfad.moveTo(m.x() - q, m.y() - h);
        pfad.lineTo(m.x() + q, m.y());
        pfad.lineTo(m.x() - q, m.y() + h);
        break;
    }
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(Qt::NoBrush);
    p->drawPath(pfad);
    p->restore();
}

} // namespace

void MaterialStil::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    const AppColors& f = AppColorsX::colors();
    const FarbSchema& s = AppColorsX::scheme();
    const bool an = opt->state & State_Enabled;
    switch (pe) {
    case PE_FrameFocusRect:
        return;
    case PE_IndicatorCheckBox: {
        const bool haken = opt->state & State_On;
        const bool teil = opt->state & State_NoChange;
        const QRectF box = QRectF(0, 0, 18, 18).translated(opt->rect.center() - QPointF(8.5, 8.5));
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (an && (opt->state & State_MouseOver)) {
            p->setPen(Qt::NoPen);
            p->setBrush(StilBlatt::mitAlpha(haken || teil ? s.primary : s.onSurface, 0.08));
            p->drawEllipse(box.center(), 18, 18);
        }
        if (haken || teil) {
            p->setPen(Qt::NoPen);
            p->setBrush(an ? s.primary : StilBlatt::mitAlpha(s.onSurface, 0.38));
            p->drawRoundedRect(box, 2, 2);
            p->setPen(QPen(an ? s.onPrimary : f.surface, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            if (teil) {
                p->drawLine(QPointF(box.left() + 4.5, box.center().y()), QPointF(box.right() - 4.5, box.center().y()));
            } else {
                QPainterPath pfad;
                pfad.moveTo(box.left() + 3.8, box.top() + 9.2);
                pfad.lineTo(box.left() + 7.3, box.top() + 12.6);
                pfad.lineTo(box.left() + 14.2, box.top() + 5.6);
                p->drawPath(pfad);
            }
        } else {
            p->setBrush(Qt::NoBrush);
            p->setPen(QPen(an ? s.onSurfaceVariant : StilBlatt::mitAlpha(s.onSurface, 0.38), 2));
            p->drawRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
        }
        p->restore();
        return;
    }
    case PE_IndicatorRadioButton: {
        const bool gewaehlt = opt->state & State_On;
        const QRectF box = QRectF(0, 0, 20, 20).translated(opt->rect.center() - QPointF(9.5, 9.5));
        const QColor farbe = !an ? StilBlatt::mitAlpha(s.onSurface, 0.38) : gewaehlt ? s.primary : s.onSurfaceVariant;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (an && (opt->state & State_MouseOver)) {
            p->setPen(Qt::NoPen);
            p->setBrush(StilBlatt::mitAlpha(farbe, 0.08));
            p->drawEllipse(box.center(), 19, 19);
        }
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(farbe, 2));
        p->drawEllipse(box.adjusted(1, 1, -1, -1));
        if (gewaehlt) {
            p->setPen(Qt::NoPen);
            p->setBrush(farbe);
            p->drawEllipse(box.center(), 5, 5);
        }
        p->restore();
        return;
    }
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight: {
        QColor c = an ? opt->palette.color(QPalette::ButtonText) : f.textDisabled;
        if (!c.isValid() || c.alpha() == 0)
            c = f.textSecondary;
        const int r = pe == PE_IndicatorArrowDown ? 0 : pe == PE_IndicatorArrowUp ? 1 : pe == PE_IndicatorArrowLeft ? 2 : 3;
        QRectF rect = opt->rect;
        if (rect.width() > 20)
            rect = QRectF(rect.center() - QPointF(10, 10), QSizeF(20, 20));
        chevron(p, rect, c, r);
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawPrimitive(pe, opt, p, w);
}

int MaterialStil::pixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const
{
    switch (pm) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return 20;
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return 20;
    case PM_ButtonIconSize:
        return 18;
    case PM_SmallIconSize:
        return 20;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return 12;
    default:
        return QProxyStyle::pixelMetric(pm, opt, w);
    }
}

int MaterialStil::styleHint(StyleHint sh, const QStyleOption* opt, const QWidget* w, QStyleHintReturn* ret) const
{
    switch (sh) {
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_UnderlineShortcut:
        return 0;
    case SH_ToolTip_WakeUpDelay:
        return 500;
    default:
        return QProxyStyle::styleHint(sh, opt, w, ret);
    }
}

void MaterialStil::polish(QWidget* w)
{
    // The sheet's arrow picture is drawn when the first drop-down needs it, not with the sheet.
    if (qobject_cast<QComboBox*>(w))
        StilBlatt::pfeileBereitstellen();
    QProxyStyle::polish(w);
    // Clicking a button does not move the keyboard focus; Tab still reaches it,
    // so the focus ring only shows for keyboard use.
    if (qobject_cast<QAbstractButton*>(w)) {
        if (w->focusPolicy() == Qt::StrongFocus)
            w->setFocusPolicy(Qt::TabFocus);
        w->setAttribute(Qt::WA_Hover);
    }
}

} // namespace norvana
