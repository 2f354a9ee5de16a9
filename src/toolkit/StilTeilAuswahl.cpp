// Chips, segmented buttons, check boxes and radio buttons, tool tips.
#include "toolkit/MaterialMalen.h"
#include "toolkit/MaterialStil.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/StilTeil.h"
#include "utils/AppColorsX.h"

#include <QCheckBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

#include <algorithm>
#include <array>
#include <optional>

namespace norvana {

namespace {

enum Kante { links, oben, rechts, unten };
enum Ecke { obenLinks, obenRechts, untenLinks, untenRechts };

// A chip or a segment as the sheet drew it: a border of one colour whose edges
// have widths of their own, corners with radii of their own, padding beside
// the content and a least content height.
struct Kasten
{
    std::array<int, 4> rand{};
    std::array<int, 4> ecke{};
    int innenLinks = 0, innenRechts = 0;
    int mindestHoehe = 0;
    QColor grund, linie, text;
};

enum class Knopfart { keine, chip, segment };

Knopfart knopfart(const QWidget* w)
{
    if (!qobject_cast<const QPushButton*>(w))
        return Knopfart::keine;
    if (w->property("art").toString() == QLatin1String("chip"))
        return Knopfart::chip;
    if (w->property("segmentiert").toString() == QLatin1String("true"))
        return Knopfart::segment;
    return Knopfart::keine;
}

bool istAuswahlfeld(const QWidget* w)
{
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

bool istTipp(const QWidget* w)
{
    return w && w->inherits("QTipLabel");
}

// The states cascade as the sheet's rules did: disabled over everything, a
// checked chip under the pointer over checked, checked over pressed over hover.
Kasten chipKasten(const QWidget* w, QStyle::State st)
{
    const AppColors& f = AppColorsX::colors();
    const FarbSchema& s = AppColorsX::scheme();
    const bool rund = w->property("rund").toString() == QLatin1String("true");
    const bool mitIcon = w->property("mitIcon").toString() == QLatin1String("true");
    Kasten k;
    k.rand = {1, 1, 1, 1};
    const int radius = rund ? 16 : 8;
    k.ecke = {radius, radius, radius, radius};
    k.innenLinks = rund ? 10 : mitIcon ? 7 : 15;
    k.innenRechts = rund ? 10 : 15;
    k.mindestHoehe = 30;
    const bool an = st & QStyle::State_Enabled;
    const bool gewaehlt = st & QStyle::State_On;
    const bool ueber = an && (st & QStyle::State_MouseOver);
    if (!an) {
        k.grund = Qt::transparent;
        k.text = StilBlatt::mitAlpha(s.onSurface, 0.38);
        k.linie = StilBlatt::mitAlpha(s.onSurface, 0.12);
        return k;
    }
    k.grund = gewaehlt && ueber             ? StilBlatt::ueber(s.secondaryContainer, s.onSecondaryContainer, 0.08)
              : gewaehlt                    ? s.secondaryContainer
              : (st & QStyle::State_Sunken) ? StilBlatt::mitAlpha(s.onSurfaceVariant, 0.14)
              : ueber                       ? StilBlatt::mitAlpha(s.onSurfaceVariant, 0.08)
                                            : QColor(Qt::transparent);
    k.text = gewaehlt ? s.onSecondaryContainer : s.onSurfaceVariant;
    k.linie = gewaehlt ? s.secondaryContainer : AppColorsX::isDark() ? f.border : f.border.darker(112);
    return k;
}

// Joined segments: only the first has a left edge, the outer ends are round.
Kasten segmentKasten(const QWidget* w, QStyle::State st)
{
    const AppColors& f = AppColorsX::colors();
    const FarbSchema& s = AppColorsX::scheme();
    const QString lage = w->property("segment").toString();
    const bool anfang = lage == QLatin1String("erstes") || lage == QLatin1String("einziges");
    const bool ende = lage == QLatin1String("letztes") || lage == QLatin1String("einziges");
    Kasten k;
    k.rand = {anfang ? 1 : 0, 1, 1, 1};
    k.ecke = {anfang ? 20 : 0, ende ? 20 : 0, anfang ? 20 : 0, ende ? 20 : 0};
    k.innenLinks = k.innenRechts = 12;
    k.mindestHoehe = 38;
    k.linie = f.border.darker(AppColorsX::isDark() ? 90 : 115);
    const bool an = st & QStyle::State_Enabled;
    const bool gewaehlt = st & QStyle::State_On;
    const bool ueber = an && (st & QStyle::State_MouseOver);
    if (!an) {
        k.grund = Qt::transparent;
        k.text = StilBlatt::mitAlpha(s.onSurface, 0.38);
        return k;
    }
    k.grund = gewaehlt && ueber ? StilBlatt::ueber(s.secondaryContainer, s.onSecondaryContainer, 0.08)
              : gewaehlt        ? s.secondaryContainer
              : ueber           ? StilBlatt::mitAlpha(s.onSurface, 0.08)
                                : QColor(Qt::transparent);
    k.text = gewaehlt ? s.onSecondaryContainer : s.onSurface;
    return k;
}

std::optional<Kasten> kasten(const QWidget* w, QStyle::State st)
{
    switch (knopfart(w)) {
    case Knopfart::chip:
        return chipKasten(w, st);
    case Knopfart::segment:
        return segmentKasten(w, st);
    default:
        return {};
    }
}

QRect inhalt(const QStyleOption* opt, const Kasten& k)
{
    const QRect r = opt->rect.adjusted(k.rand[links] + k.innenLinks, k.rand[oben], -(k.rand[rechts] + k.innenRechts),
                                       -k.rand[unten]);
    return QStyle::visualRect(opt->direction, opt->rect, r);
}

// Radii that do not fit side by side are dropped in pairs, not shrunk, as a sheet does.
std::array<QSizeF, 4> passendeEcken(const QRect& r, const Kasten& k)
{
    std::array<QSizeF, 4> e;
    for (int i = 0; i < 4; ++i)
        e[i] = QSizeF(k.ecke[i], k.ecke[i]);
    if (e[obenLinks].width() + e[obenRechts].width() > r.width())
        e[obenLinks] = e[obenRechts] = QSizeF(0, 0);
    if (e[untenLinks].width() + e[untenRechts].width() > r.width())
        e[untenLinks] = e[untenRechts] = QSizeF(0, 0);
    if (e[obenLinks].height() + e[untenLinks].height() > r.height())
        e[obenLinks] = e[untenLinks] = QSizeF(0, 0);
    if (e[obenRechts].height() + e[untenRechts].height() > r.height())
        e[obenRechts] = e[untenRechts] = QSizeF(0, 0);
    return e;
}

// The outline the background fills: through the middle of each edge, each
// corner's arc taken the way a sheet takes it, even a corner without radius.
QPainterPath grundPfad(const QRect& ganz, const Kasten& k, const std::array<QSizeF, 4>& e)
{
    const QRectF r(ganz);
    const QSizeF tl = e[obenLinks], tr = e[obenRechts], bl = e[untenLinks], br = e[untenRechts];
    const double bL = k.rand[links], bO = k.rand[oben], bR = k.rand[rechts], bU = k.rand[unten];
    QPainterPath pfad;
    double y = r.y() + bO / 2;
    pfad.moveTo(r.x() + tl.width(), y);
    pfad.lineTo(r.right() - tr.width(), y);
    double x = r.right() - bR / 2;
    pfad.arcTo(x - 2 * tr.width() + bR, y, tr.width() * 2 - bR, tr.height() * 2 - bO, 90, -90);
    pfad.lineTo(x, r.bottom() - br.height());
    y = r.bottom() - bU / 2;
    pfad.arcTo(x - 2 * br.width() + bR, y - 2 * br.height() + bU, br.width() * 2 - bR, br.height() * 2 - bU, 0, -90);
    pfad.lineTo(r.x() + bl.width(), y);
    x = r.left() + bL / 2;
    pfad.arcTo(x, r.bottom() - 2 * bl.height() + bU / 2, bl.width() * 2 - bL, bl.height() * 2 - bU, 270, -90);
    pfad.lineTo(x, r.top() + tl.height());
    pfad.arcTo(x, r.top() + bO / 2, tl.width() * 2 - bL, tl.height() * 2 - bO, 180, -90);
    pfad.closeSubpath();
    return pfad;
}

// An arc of a corner: a line of the edge's width, in degrees as drawArc counts them.
void eckBogen(QPainter* p, const QRectF& r, double start, double laenge, const QColor& farbe, double breite)
{
    QPen stift(farbe, breite, Qt::SolidLine, Qt::SquareCap);
    p->setPen(stift);
    p->setBrush(Qt::NoBrush);
    p->drawArc(r, int(start * 16), int(laenge * 16));
}

void kante(QPainter* p, const QRectF& r, const QColor& farbe)
{
    p->setPen(Qt::NoPen);
    p->setBrush(farbe);
    p->drawRect(r);
}

// The edges as straight bars between the corners, each corner as two arcs
// that meet at 45 degrees; bottom, right, left, top, in the order a sheet paints them.
void randMalen(QPainter* p, const QRect& ganz, const Kasten& k, const std::array<QSizeF, 4>& e)
{
    const QColor c = stil::achtBit(k.linie);
    if (c.alpha() == 0)
        return;
    const QRectF r(ganz);
    const QSizeF tl = e[obenLinks], tr = e[obenRechts], bl = e[untenLinks], br = e[untenRechts];
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (const double b = k.rand[unten]; b > 0) {
        const double x1 = r.x() + bl.width(), y1 = r.y() + r.height() - b;
        const double x2 = r.x() + r.width() - br.width(), y2 = r.y() + r.height();
        kante(p, QRectF(x1, y1, x2 - x1, y2 - y1), c);
        const double h = b / 2;
        if (!bl.isEmpty())
            eckBogen(p, QRectF(x1 - bl.width() + h, y2 - 2 * bl.height() + h, 2 * bl.width() - b, 2 * bl.height() - b),
                     -90, -45, c, b);
        if (!br.isEmpty())
            eckBogen(p, QRectF(x2 - br.width() + h, y2 - 2 * br.height() + h, 2 * br.width() - b, 2 * br.height() - b),
                     -90, 45, c, b);
    }
    if (const double b = k.rand[rechts]; b > 0) {
        const double x1 = r.x() + r.width() - b, y1 = r.y() + tr.height();
        const double x2 = r.x() + r.width(), y2 = r.y() + r.height() - br.height();
        kante(p, QRectF(x1, y1, x2 - x1, y2 - y1), c);
        const double h = b / 2;
        if (!tr.isEmpty())
            eckBogen(p, QRectF(x2 - 2 * tr.width() + h, y1 - tr.height() + h, 2 * tr.width() - b, 2 * tr.height() - b),
                     45, -45, c, b);
        if (!br.isEmpty())
            eckBogen(p, QRectF(x2 - 2 * br.width() + h, y2 - br.height() + h, 2 * br.width() - b, 2 * br.height() - b),
                     315, 45, c, b);
    }
    if (const double b = k.rand[links]; b > 0) {
        const double x1 = r.x(), y1 = r.y() + tl.height();
        const double x2 = r.x() + b, y2 = r.y() + r.height() - bl.height();
        kante(p, QRectF(x1, y1, x2 - x1, y2 - y1), c);
        const double h = b / 2;
        if (!tl.isEmpty())
            eckBogen(p, QRectF(x1 + h, y1 - tl.height() + h, 2 * tl.width() - b, 2 * tl.height() - b), 135, 45, c, b);
        if (!bl.isEmpty())
            eckBogen(p, QRectF(x1 + h, y2 - bl.height() + h, 2 * bl.width() - b, 2 * bl.height() - b), 180, 45, c, b);
    }
    if (const double b = k.rand[oben]; b > 0) {
        const double x1 = r.x() + tl.width(), y1 = r.y();
        const double x2 = r.left() + r.width() - tr.width(), y2 = r.y() + b;
        kante(p, QRectF(x1, y1, x2 - x1, y2 - y1), c);
        const double h = b / 2;
        if (!tl.isEmpty())
            eckBogen(p, QRectF(x1 - tl.width() + h, y1 + h, 2 * tl.width() - b, 2 * tl.height() - b), 135, -45, c, b);
        if (!tr.isEmpty())
            eckBogen(p, QRectF(x2 - tr.width() + h, y1 + h, 2 * tr.width() - b, 2 * tr.height() - b), 45, 45, c, b);
    }
    p->restore();
}

void kastenMalen(QPainter* p, const QRect& r, const Kasten& k)
{
    const std::array<QSizeF, 4> e = passendeEcken(r, k);
    const QColor grund = stil::achtBit(k.grund);
    if (grund.alpha() > 0) {
        const bool rund = std::any_of(e.begin(), e.end(), [](const QSizeF& g) { return !g.isNull(); });
        if (rund) {
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            p->fillPath(grundPfad(r, k, e), grund);
            p->restore();
        } else {
            p->fillRect(r, grund);
        }
    }
    randMalen(p, r, k, e);
}

class AuswahlTeil final : public StilTeil
{
public:
    bool primitive(const MaterialStil&, QStyle::PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                   const QWidget* w) const override
    {
        // A flat tip without a frame.
        if (pe == QStyle::PE_PanelTipLabel && istTipp(w)) {
            p->fillRect(opt->rect, stil::achtBit(AppColorsX::scheme().inverseSurface));
            return true;
        }
        return false;
    }

    bool control(const MaterialStil& stil, QStyle::ControlElement ce, const QStyleOption* opt, QPainter* p,
                 const QWidget* w) const override
    {
        const auto* knopf = qstyleoption_cast<const QStyleOptionButton*>(opt);
        if (!knopf)
            return false;
        if (ce == QStyle::CE_PushButton || ce == QStyle::CE_PushButtonBevel) {
            const std::optional<Kasten> k = kasten(w, opt->state);
            if (!k)
                return false;
            kastenMalen(p, opt->rect, *k);
            if (ce == QStyle::CE_PushButton) {
                QStyleOptionButton beschriftung(*knopf);
                beschriftung.rect = inhalt(opt, *k);
                beschriftung.palette.setColor(QPalette::ButtonText, stil::achtBit(k->text));
                // The text in medium 14 px even when the widget's font was changed
                // after polish (the sizes still come from the widget's font).
                const QFont vorher = p->font();
                QFont schrift = vorher;
                schrift.setPixelSize(stil::schriftPixel(14));
                schrift.setWeight(QFont::Medium);
                p->setFont(schrift);
                stil.basisControl(QStyle::CE_PushButtonLabel, &beschriftung, p, w);
                p->setFont(vorher);
            }
            return true;
        }
        if ((ce == QStyle::CE_CheckBox || ce == QStyle::CE_RadioButton) && istAuswahlfeld(w)) {
            // Fusion would place the label by its own measures, not by this part's.
            const bool rund = ce == QStyle::CE_RadioButton;
            QStyleOptionButton teil(*knopf);
            teil.rect =
                *subElementRect(stil, rund ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, opt, w);
            stil.proxy()->drawPrimitive(rund ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &teil, p,
                                        w);
            teil.rect =
                *subElementRect(stil, rund ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, opt, w);
            stil.proxy()->drawControl(rund ? QStyle::CE_RadioButtonLabel : QStyle::CE_CheckBoxLabel, &teil, p, w);
            return true;
        }
        if ((ce == QStyle::CE_CheckBoxLabel || ce == QStyle::CE_RadioButtonLabel) && istAuswahlfeld(w)) {
            // The label's colour, whatever the widget's palette says.
            const AppColors& f = AppColorsX::colors();
            const QColor c = stil::achtBit(opt->state & QStyle::State_Enabled ? f.textPrimary : f.textDisabled);
            QStyleOptionButton beschriftung(*knopf);
            for (const auto rolle : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                beschriftung.palette.setColor(rolle, c);
            stil.basisControl(ce, &beschriftung, p, w);
            return true;
        }
        return false;
    }

    std::optional<QRect> subElementRect(const MaterialStil& stil, QStyle::SubElement se, const QStyleOption* opt,
                                        const QWidget* w) const override
    {
        switch (se) {
        case QStyle::SE_PushButtonContents:
            if (const std::optional<Kasten> k = kasten(w, opt->state))
                return inhalt(opt, *k);
            return {};
        case QStyle::SE_CheckBoxIndicator:
        case QStyle::SE_RadioButtonIndicator:
            if (!istAuswahlfeld(w))
                return {};
            return anzeigeRechteck(stil, se == QStyle::SE_RadioButtonIndicator, opt, w);
        case QStyle::SE_CheckBoxContents:
        case QStyle::SE_RadioButtonContents: {
            if (!istAuswahlfeld(w))
                return {};
            // The text starts the spacing after the indicator's last pixel.
            const bool rund = se == QStyle::SE_RadioButtonContents;
            const QRect anzeige = QStyle::visualRect(opt->direction, opt->rect, anzeigeRechteck(stil, rund, opt, w));
            const int abstand = abstandZumText(stil, rund, opt, w);
            const QRect r(anzeige.left() + anzeige.width() + abstand, opt->rect.y(),
                          opt->rect.width() - anzeige.width() - abstand, opt->rect.height());
            return QStyle::visualRect(opt->direction, opt->rect, r);
        }
        case QStyle::SE_RadioButtonFocusRect:
        case QStyle::SE_RadioButtonClickRect:
            // The whole radio button takes the click, not just its indicator and text.
            if (qobject_cast<const QRadioButton*>(w))
                return opt->rect;
            return {};
        case QStyle::SE_FrameContents:
        case QStyle::SE_ShapedFrameContents:
            if (istTipp(w))
                return QStyle::visualRect(opt->direction, opt->rect, opt->rect.adjusted(8, 4, -8, -4));
            return {};
        default:
            return {};
        }
    }

    std::optional<QSize> sizeFromContents(const MaterialStil& stil, QStyle::ContentsType ct, const QStyleOption* opt,
                                          const QSize& groesse, const QWidget* w) const override
    {
        if (ct == QStyle::CT_PushButton) {
            const std::optional<Kasten> k = kasten(w, opt->state);
            if (!k)
                return {};
            return QSize(groesse.width() + k->rand[links] + k->innenLinks + k->innenRechts + k->rand[rechts],
                         std::max(groesse.height(), k->mindestHoehe) + k->rand[oben] + k->rand[unten]);
        }
        if ((ct == QStyle::CT_CheckBox || ct == QStyle::CT_RadioButton) && istAuswahlfeld(w)) {
            // Indicator and spacing beside the text, nothing around.
            const bool rund = ct == QStyle::CT_RadioButton;
            const QRect anzeige = anzeigeRechteck(stil, rund, opt, w);
            return QSize(groesse.width() + anzeige.width() + abstandZumText(stil, rund, opt, w),
                         std::max(groesse.height(), anzeige.height()));
        }
        return {};
    }

    std::optional<int> pixelMetric(const MaterialStil&, QStyle::PixelMetric pm, const QStyleOption*,
                                   const QWidget* w) const override
    {
        // The tip's margin beside the padding (the label adds one).
        if (pm == QStyle::PM_ToolTipLabelFrameWidth && istTipp(w))
            return 8;
        return {};
    }

    void polish(const MaterialStil&, QWidget* w) const override
    {
        // As tall as the sheet's min-height and the border made them.
        if (const std::optional<Kasten> k = kasten(w, QStyle::State_Enabled))
            w->setMinimumHeight(k->mindestHoehe + k->rand[oben] + k->rand[unten]);
        if (istAuswahlfeld(w))
            schriftGroesse(w, stil::schriftPixel(14));
        else if (istTipp(w))
            schriftGroesse(w, stil::schriftPixel(12));
    }

private:
    static void schriftGroesse(QWidget* w, int px)
    {
        QFont f = w->font();
        if (f.pixelSize() == px)
            return;
        f.setPixelSize(px);
        w->setFont(f);
    }

    static QRect anzeigeRechteck(const MaterialStil& stil, bool rund, const QStyleOption* opt, const QWidget* w)
    {
        const QSize g(
            stil.proxy()->pixelMetric(rund ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, opt, w),
            stil.proxy()->pixelMetric(rund ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, opt, w));
        return QStyle::alignedRect(opt->direction, Qt::AlignLeft | Qt::AlignVCenter, g, opt->rect);
    }

    static int abstandZumText(const MaterialStil& stil, bool rund, const QStyleOption* opt, const QWidget* w)
    {
        return stil.proxy()->pixelMetric(rund ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                         opt, w);
    }
};

} // namespace

const StilTeil& stilTeilAuswahl()
{
    static const AuswahlTeil teil;
    return teil;
}

} // namespace norvana
