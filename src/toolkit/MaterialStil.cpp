#include "toolkit/MaterialStil.h"
#include "toolkit/Fokusring.h"
#include "toolkit/MaterialMalen.h"
#include "toolkit/StilTeil.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/Thema.h"
#include "utils/AppColorsX.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>

#include <array>
#include <climits>
#include <cmath>

namespace norvana {

MaterialStil::MaterialStil() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

namespace {

const std::array<const StilTeil*, 3>& teile()
{
    static const std::array<const StilTeil*, 3> alle{&stilTeilAuswahl(), &stilTeilFelder(), &stilTeilListen()};
    return alle;
}

// Every push button but chips and segmented buttons (the selection part draws those).
bool istKnopf(const QWidget* w)
{
    const auto* b = qobject_cast<const QPushButton*>(w);
    return b && b->property("art").toString() != QLatin1String("chip")
           && b->property("segmentiert").toString() != QLatin1String("true");
}

struct KnopfAussehen
{
    QColor grund, text, rand;
    int randBreite = 2;
    int seite = 24; // border and padding on either side
};

KnopfAussehen knopfAussehen(const QWidget* w, QStyle::State st)
{
    const AppColors& f = AppColorsX::colors();
    const FarbSchema& s = AppColorsX::scheme();
    QString art = w ? w->property("art").toString() : QString();
    if (art != QLatin1String("tonal") && art != QLatin1String("umrandet") && art != QLatin1String("text"))
        art = QStringLiteral("gefuellt");
    const QString ton = w ? w->property("ton").toString() : QString();
    struct Ton
    {
        QColor solid, onSolid, text, tonalGrund, tonalText, rand;
    };
    Ton t{s.primary, s.onPrimary, s.primary, s.secondaryContainer, s.onSecondaryContainer, f.border};
    // A plain button is filled in the primary tone, whatever its tone says.
    if (w && !w->property("art").toString().isEmpty()) {
        if (ton == QLatin1String("erfolg"))
            t = {f.successSolid, f.onSolid, f.success, f.successBackground, f.success, f.successBorder};
        else if (ton == QLatin1String("fehler"))
            t = {f.errorSolid, f.onSolid, f.error, f.errorBackground, f.error, f.errorBorder};
        else if (ton == QLatin1String("warnung"))
            t = {f.warningSolid, f.onSolid, f.warning, f.warningBackground, f.warning, f.warningBorder};
        else if (ton == QLatin1String("info"))
            t = {f.infoSolid, f.onSolid, f.info, f.infoBackground, f.info, f.infoBorder};
    }
    const bool an = st & QStyle::State_Enabled;
    const bool ueber = an && (st & QStyle::State_MouseOver);
    const bool gedrueckt = an && (st & QStyle::State_Sunken);
    const QColor keine(Qt::transparent);
    KnopfAussehen a;
    if (art == QLatin1String("gefuellt")) {
        a.grund = gedrueckt ? StilBlatt::ueber(t.solid, t.onSolid, 0.16)
                  : ueber   ? StilBlatt::ueber(t.solid, t.onSolid, 0.08)
                            : t.solid;
        a.text = t.onSolid;
        a.rand = keine;
    } else if (art == QLatin1String("tonal")) {
        a.grund = gedrueckt ? StilBlatt::ueber(t.tonalGrund, t.tonalText, 0.14)
                  : ueber   ? StilBlatt::ueber(t.tonalGrund, t.tonalText, 0.08)
                            : t.tonalGrund;
        a.text = t.tonalText;
        a.rand = keine;
    } else {
        a.grund = gedrueckt ? StilBlatt::mitAlpha(t.text, 0.14) : ueber ? StilBlatt::mitAlpha(t.text, 0.08) : keine;
        a.text = t.text;
        if (art == QLatin1String("umrandet")) {
            a.rand = t.rand;
            a.randBreite = 1;
        } else {
            a.rand = keine;
            a.seite = 12;
        }
    }
    if (!an) {
        const bool durchsichtig = art == QLatin1String("text") || art == QLatin1String("umrandet");
        a.grund = durchsichtig ? keine : StilBlatt::mitAlpha(s.onSurface, 0.12);
        a.text = StilBlatt::mitAlpha(s.onSurface, 0.38);
        a.rand = art == QLatin1String("umrandet") ? StilBlatt::mitAlpha(s.onSurface, 0.12) : keine;
    }
    return a;
}

// An icon button's background, as the sheet's rules once cascaded: of the rules
// that match, the most specific wins, and of those the last.
QColor werkzeugGrund(const QWidget* w, QStyle::State st)
{
    const AppColors& f = AppColorsX::colors();
    const FarbSchema& s = AppColorsX::scheme();
    const bool an = st & QStyle::State_Enabled;
    const bool ueber = an && (st & QStyle::State_MouseOver);
    const bool gedrueckt = an && (st & QStyle::State_Sunken);
    const QString art = w ? w->property("art").toString() : QString();
    const bool leiste = w && w->property("aufLeiste").toString() == QLatin1String("true");
    const bool gefuellt = art == QLatin1String("gefuellt"), tonal = art == QLatin1String("tonal");
    if (!an)
        return Qt::transparent;
    if (leiste && gedrueckt)
        return StilBlatt::mitAlpha(f.appBarForeground, 0.2);
    if (leiste && ueber)
        return StilBlatt::mitAlpha(f.appBarForeground, 0.12);
    if (tonal && ueber)
        return StilBlatt::ueber(s.secondaryContainer, s.onSecondaryContainer, 0.08);
    if (gefuellt && ueber)
        return StilBlatt::ueber(s.primary, s.onPrimary, 0.08);
    if (tonal)
        return s.secondaryContainer;
    if (gefuellt)
        return s.primary;
    if (st & QStyle::State_On)
        return s.secondaryContainer;
    if (gedrueckt)
        return StilBlatt::mitAlpha(s.onSurfaceVariant, 0.14);
    if (ueber)
        return StilBlatt::mitAlpha(s.onSurfaceVariant, 0.08);
    return Qt::transparent;
}

// Icon and label as one row in the middle of the button; right to left the row is
// mirrored as a whole. The icon's width beyond its height is the gap to the label
// (as QPushButton measures it, 4 more).
void knopfZeileMalen(const QStyle& stil, const QStyleOptionButton& o, QPainter* p, const QWidget* w)
{
    const bool rtl = o.direction == Qt::RightToLeft;
    const int glyphe = o.iconSize.height();
    const int luecke = std::max(0, o.iconSize.width() - glyphe) + 4;
    const int textBreite = o.fontMetrics.size(Qt::TextShowMnemonic, o.text).width();
    const int zeile = glyphe + luecke + textBreite;
    const QRect r = o.rect;
    const int start = r.x() + std::max(0, (r.width() - zeile) / 2);
    QRect icon(start, r.y() + (r.height() - glyphe) / 2, glyphe, glyphe);
    QRect text(start + glyphe + luecke, r.y(), r.right() - (start + glyphe + luecke) + 1, r.height());
    icon = QStyle::visualRect(o.direction, r, icon);
    text = QStyle::visualRect(o.direction, r, text);

    QIcon::Mode modus = o.state & QStyle::State_Enabled ? QIcon::Normal : QIcon::Disabled;
    if (modus == QIcon::Normal && (o.state & QStyle::State_HasFocus))
        modus = QIcon::Active;
    p->save();
    // The icon engine mirrors directional glyphs by the painter's direction: the button's.
    p->setLayoutDirection(o.direction);
    o.icon.paint(p, icon, Qt::AlignCenter, modus, o.state & QStyle::State_On ? QIcon::On : QIcon::Off);
    int ausrichtung =
        Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    if (!stil.styleHint(QStyle::SH_UnderlineShortcut, &o, w))
        ausrichtung |= Qt::TextHideMnemonic;
    stil.drawItemText(p, text, ausrichtung, o.palette, o.state & QStyle::State_Enabled, o.text, QPalette::ButtonText);
    p->restore();
}

// An icon-only tool button paints its icon in its own direction (a pixmap would
// take the program's): a directional glyph follows the button's row.
bool werkzeugIconMalen(const QStyleOptionToolButton& o, QPainter* p)
{
    const bool nurIcon = o.toolButtonStyle == Qt::ToolButtonIconOnly || o.text.isEmpty();
    if (!nurIcon || o.icon.isNull() || o.arrowType != Qt::NoArrow)
        return false;
    QIcon::Mode modus = QIcon::Normal;
    if (!(o.state & QStyle::State_Enabled))
        modus = QIcon::Disabled;
    else if ((o.state & QStyle::State_MouseOver) && (o.state & QStyle::State_AutoRaise))
        modus = QIcon::Active;
    const QRect r = QStyle::alignedRect(o.direction, Qt::AlignCenter, o.iconSize.boundedTo(o.rect.size()), o.rect);
    p->save();
    p->setLayoutDirection(o.direction);
    o.icon.paint(p, r, Qt::AlignCenter, modus, o.state & QStyle::State_On ? QIcon::On : QIcon::Off);
    p->restore();
    return true;
}

bool mitTextUndMenue(const QStyleOptionToolButton& o)
{
    return o.toolButtonStyle != Qt::ToolButtonIconOnly && !o.text.isEmpty();
}

// The ring of a control the style draws whole, around what it drew.
void ringMalen(const QStyleOption* opt, QPainter* p, const QWidget* w, double radius)
{
    if (Fokusring::sichtbar(opt, w))
        Fokusring::malen(*p, QRectF(opt->rect), radius, w);
}

double knopfRadius(const QWidget* w, const QRect& r)
{
    if (w && w->property("art").toString() == QLatin1String("chip"))
        return w->property("rund").toString() == QLatin1String("true") ? 16 : 8;
    return std::min(20.0, r.height() / 2.0);
}

} // namespace

void MaterialStil::drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    zeichneControl(ce, opt, p, w);
    switch (ce) {
    case CE_PushButton:
        ringMalen(opt, p, w, knopfRadius(w, opt->rect));
        break;
    case CE_CheckBox:
    case CE_RadioButton:
        ringMalen(opt, p, w, 8);
        break;
    case CE_TabBarTab:
        ringMalen(opt, p, nullptr, 8);
        break;
    default:
        break;
    }
}

void MaterialStil::zeichneControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    for (const StilTeil* t : teile())
        if (t->control(*this, ce, opt, p, w))
            return;
    const auto* knopf = qstyleoption_cast<const QStyleOptionButton*>(opt);
    if ((ce == CE_PushButton || ce == CE_PushButtonBevel) && knopf && istKnopf(w)) {
        const KnopfAussehen a = knopfAussehen(w, opt->state);
        stil::flaecheMalen(p, opt->rect, 20, a.grund, a.rand, a.randBreite);
        if (ce == CE_PushButtonBevel)
            return;
        QStyleOptionButton beschriftung(*knopf);
        beschriftung.rect = subElementRect(SE_PushButtonContents, knopf, w);
        beschriftung.palette.setColor(QPalette::ButtonText, stil::achtBit(a.text));
        if (knopf->icon.isNull() || knopf->text.isEmpty()) {
            QProxyStyle::drawControl(CE_PushButtonLabel, &beschriftung, p, w);
            return;
        }
        knopfZeileMalen(*this, beschriftung, p, w);
        return;
    }
    QProxyStyle::drawControl(ce, opt, p, w);
}

void MaterialStil::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                      const QWidget* w) const
{
    zeichneComplex(cc, opt, p, w);
    if (cc == CC_ToolButton || cc == CC_Slider)
        ringMalen(opt, p, w, cc == CC_ToolButton ? std::min(20.0, opt->rect.height() / 2.0) : 8);
}

void MaterialStil::zeichneComplex(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                  const QWidget* w) const
{
    for (const StilTeil* t : teile())
        if (t->complex(*this, cc, opt, p, w))
            return;
    if (cc == CC_ToolButton && qobject_cast<const QToolButton*>(w)) {
        if (const auto* tb = qstyleoption_cast<const QStyleOptionToolButton*>(opt)) {
            stil::flaecheMalen(p, opt->rect, 20, werkzeugGrund(w, opt->state), Qt::transparent, 0);
            QStyleOptionToolButton beschriftung(*tb);
            beschriftung.rect = opt->rect.adjusted(8, 8, -8, -8);
            const bool menue = (tb->features & QStyleOptionToolButton::HasMenu)
                               && !(tb->features & QStyleOptionToolButton::MenuButtonPopup);
            const int m = menue ? proxy()->pixelMetric(PM_MenuButtonIndicator, tb, w) : 0;
            // A text with a menu has its chevron after it, on the text's line.
            const bool pfeilNachText = menue && mitTextUndMenue(*tb);
            if (pfeilNachText)
                beschriftung.rect =
                    visualRect(tb->direction, opt->rect,
                               visualRect(tb->direction, opt->rect, beschriftung.rect).adjusted(0, 0, -m, 0));
            const FarbSchema& s = AppColorsX::scheme();
            beschriftung.palette.setColor(QPalette::ButtonText, opt->state & State_Enabled
                                                                    ? s.onSurfaceVariant
                                                                    : StilBlatt::mitAlpha(s.onSurface, 0.38));
            if (!werkzeugIconMalen(beschriftung, p))
                QProxyStyle::drawControl(CE_ToolButtonLabel, &beschriftung, p, w);
            // A menu that opens at once is marked: after its text, else in the bottom corner.
            if (menue) {
                QStyleOptionToolButton pfeil(beschriftung);
                pfeil.rect =
                    pfeilNachText
                        ? visualRect(tb->direction, opt->rect,
                                     QRect(opt->rect.right() - 8 - m + 1, opt->rect.center().y() - m / 2, m, m))
                        : QRect(opt->rect.right() - m + 1, opt->rect.bottom() - m + 1, m, m);
                proxy()->drawPrimitive(PE_IndicatorArrowDown, &pfeil, p, w);
            }
            return;
        }
    }
    if (cc == CC_ScrollBar) {
        if (const auto* sb = qstyleoption_cast<const QStyleOptionSlider*>(opt)) {
            // See-through track, no arrows: only the handle, 6 pixels wide.
            const QRect griff = subControlRect(cc, sb, SC_ScrollBarSlider, w);
            if (griff.isEmpty())
                return;

            const AppColors& f = AppColorsX::colors();
            const bool aktiv =
                (sb->activeSubControls & SC_ScrollBarSlider) && (sb->state & (State_MouseOver | State_Sunken));
            const QColor farbe = StilBlatt::mitAlpha(f.textSecondary, aktiv ? 0.7 : AppColorsX::isDark() ? 0.45 : 0.4);
            stil::flaecheMalen(p, QRectF(griff.adjusted(3, 3, -3, -3)), 3, farbe, Qt::transparent, 0);
            return;
        }
    }
    QProxyStyle::drawComplexControl(cc, opt, p, w);
}

QRect MaterialStil::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                                   const QWidget* w) const
{
    for (const StilTeil* t : teile())
        if (const auto r = t->subControlRect(*this, cc, opt, sc, w))
            return *r;
    if (cc == CC_ScrollBar) {
        if (const auto* sb = qstyleoption_cast<const QStyleOptionSlider*>(opt)) {
            const bool waag = sb->orientation == Qt::Horizontal;
            const QRect r = sb->rect;
            const int laenge = waag ? r.width() : r.height();
            int griffLaenge = laenge;
            if (sb->maximum != sb->minimum) {
                const qint64 bereich = qint64(sb->maximum) - sb->minimum;
                griffLaenge = int(qint64(sb->pageStep) * laenge / (bereich + sb->pageStep));
                const int mindest = proxy()->pixelMetric(PM_ScrollBarSliderMin, sb, w);
                if (griffLaenge < mindest || bereich > INT_MAX / 2)
                    griffLaenge = mindest;
                griffLaenge = std::min(griffLaenge, laenge);
            }
            const int start = sliderPositionFromValue(sb->minimum, sb->maximum, sb->sliderPosition,
                                                      laenge - griffLaenge, sb->upsideDown);
            auto stueck = [&](int von, int bis) {
                return waag ? QRect(r.x() + von, r.y(), bis - von, r.height())
                            : QRect(r.x(), r.y() + von, r.width(), bis - von);
            };
            QRect ergebnis;
            switch (sc) {
            case SC_ScrollBarGroove:
                return r;
            case SC_ScrollBarSlider:
                ergebnis = stueck(start, start + griffLaenge);
                break;
            case SC_ScrollBarSubPage:
                ergebnis = stueck(0, start);
                break;
            case SC_ScrollBarAddPage:
                ergebnis = stueck(start + griffLaenge, laenge);
                break;
            default:
                return {};
            }
            return waag ? visualRect(sb->direction, r, ergebnis) : ergebnis;
        }
    }
    return QProxyStyle::subControlRect(cc, opt, sc, w);
}

QRect MaterialStil::subElementRect(SubElement se, const QStyleOption* opt, const QWidget* w) const
{
    for (const StilTeil* t : teile())
        if (const auto r = t->subElementRect(*this, se, opt, w))
            return *r;
    if (se == SE_PushButtonContents && istKnopf(w)) {
        const KnopfAussehen a = knopfAussehen(w, opt->state);
        return opt->rect.adjusted(a.seite, a.randBreite, -a.seite, -a.randBreite);
    }
    return QProxyStyle::subElementRect(se, opt, w);
}

QSize MaterialStil::sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& groesse,
                                     const QWidget* w) const
{
    for (const StilTeil* t : teile())
        if (const auto g = t->sizeFromContents(*this, ct, opt, groesse, w))
            return *g;
    if (ct == CT_PushButton && istKnopf(w)) {
        // 40 high at least: the border, and 36 (outlined: 38) inside it.
        const KnopfAussehen a = knopfAussehen(w, opt->state);
        return {groesse.width() + 2 * a.seite, std::max(groesse.height() + 2 * a.randBreite, 40)};
    }
    if (ct == CT_ToolButton && qobject_cast<const QToolButton*>(w)) {
        // What a styled tool button adds, and 8 around; a text with a menu has room for its chevron.
        const auto* tb = qstyleoption_cast<const QStyleOptionToolButton*>(opt);
        const bool menue = tb && (tb->features & QStyleOptionToolButton::HasMenu)
                           && !(tb->features & QStyleOptionToolButton::MenuButtonPopup) && mitTextUndMenue(*tb);
        return groesse + QSize(3 + 16 + (menue ? proxy()->pixelMetric(PM_MenuButtonIndicator, tb, w) : 0), 3 + 16);
    }
    return QProxyStyle::sizeFromContents(ct, opt, groesse, w);
}

void MaterialStil::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    for (const StilTeil* t : teile())
        if (t->primitive(*this, pe, opt, p, w))
            return;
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
        stil::chevron(p, rect, c, r);
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawPrimitive(pe, opt, p, w);
}

int MaterialStil::pixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const
{
    for (const StilTeil* t : teile())
        if (const auto m = t->pixelMetric(*this, pm, opt, w))
            return *m;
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
    case PM_ScrollBarExtent:
        return 12;
    case PM_ScrollBarSliderMin:
        return 38; // 32 and the handle's margin
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
        return 12;
    default:
        return QProxyStyle::pixelMetric(pm, opt, w);
    }
}

int MaterialStil::styleHint(StyleHint sh, const QStyleOption* opt, const QWidget* w, QStyleHintReturn* ret) const
{
    for (const StilTeil* t : teile())
        if (const auto h = t->styleHint(*this, sh, opt, w, ret))
            return *h;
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
    QProxyStyle::polish(w);
    // Clicking a button does not move the keyboard focus; Tab still reaches it,
    // so the focus ring only shows for keyboard use.
    if (qobject_cast<QAbstractButton*>(w)) {
        if (w->focusPolicy() == Qt::StrongFocus)
            w->setFocusPolicy(Qt::TabFocus);
        w->setAttribute(Qt::WA_Hover);
    }
    // Buttons and icon buttons write in medium weight.
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
        const QFont jetzt = w->font();
        const int px = stil::schriftPixel();
        if (jetzt.pixelSize() != px || jetzt.weight() != QFont::Medium) {
            QFont f;
            f.setPixelSize(px);
            f.setWeight(QFont::Medium);
            w->setFont(f);
        }
    }
    // At least 40 high, as the sheet's min-height made every button: it replaced
    // what had been set before the button was polished.
    if (istKnopf(w))
        w->setMinimumHeight(40);
    // Scroll bars are see-through, whatever fill they were given.
    if (qobject_cast<QScrollBar*>(w))
        w->setAutoFillBackground(false);
    // Scroll areas are see-through and have no frame; they take no focus of their own
    // (nothing would show it), their content does.
    if (auto* bereich = qobject_cast<QScrollArea*>(w)) {
        bereich->setFrameShape(QFrame::NoFrame);
        bereich->setFocusPolicy(Qt::NoFocus);
        bereich->viewport()->setAutoFillBackground(false);
    }
    for (const StilTeil* t : teile())
        t->polish(*this, w);
}

void MaterialStil::unpolish(QWidget* w)
{
    for (const StilTeil* t : teile())
        t->unpolish(*this, w);
    QProxyStyle::unpolish(w);
}

void MaterialStil::basisPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    QProxyStyle::drawPrimitive(pe, opt, p, w);
}

void MaterialStil::basisControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const
{
    QProxyStyle::drawControl(ce, opt, p, w);
}

void MaterialStil::basisComplex(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p, const QWidget* w) const
{
    QProxyStyle::drawComplexControl(cc, opt, p, w);
}

QRect MaterialStil::basisSubControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                                        const QWidget* w) const
{
    return QProxyStyle::subControlRect(cc, opt, sc, w);
}

QRect MaterialStil::basisSubElementRect(SubElement se, const QStyleOption* opt, const QWidget* w) const
{
    return QProxyStyle::subElementRect(se, opt, w);
}

QSize MaterialStil::basisSizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& groesse,
                                          const QWidget* w) const
{
    return QProxyStyle::sizeFromContents(ct, opt, groesse, w);
}

int MaterialStil::basisPixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const
{
    return QProxyStyle::pixelMetric(pm, opt, w);
}

} // namespace norvana
