// Input fields: line and text editors, drop-downs and their lists, spin boxes.
#include "toolkit/MaterialIcons.h"
#include "toolkit/MaterialMalen.h"
#include "toolkit/MaterialStil.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/StilTeil.h"
#include "utils/AppColorsX.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleOption>
#include <QTextEdit>

#include <algorithm>

namespace norvana {

namespace {

enum class Feld {
    keins,
    zeile,       // a line edit of its own
    eingebettet, // the line edit inside a drop-down or spin box: the box around it is the field
    text,        // plain and rich text editors
    dreh,        // spin boxes
    auswahl,     // drop-downs
    liste,       // the list a drop-down opens
};

// The drop-down whose opened list w is (the list sits in a popup the drop-down owns).
const QComboBox* auswahlDerListe(const QWidget* w)
{
    if (!qobject_cast<const QAbstractItemView*>(w) || !w->parentWidget())
        return nullptr;
    return qobject_cast<const QComboBox*>(w->parentWidget()->parentWidget());
}

// The popup a drop-down opens its list in.
bool istAufklapper(const QWidget* w)
{
    return w && w->isWindow() && qobject_cast<const QComboBox*>(w->parentWidget());
}

Feld feldVon(const QWidget* w)
{
    if (!w)
        return Feld::keins;
    if (qobject_cast<const QLineEdit*>(w)) {
        const QWidget* eltern = w->parentWidget();
        if (qobject_cast<const QComboBox*>(eltern) || qobject_cast<const QAbstractSpinBox*>(eltern))
            return Feld::eingebettet;
        return Feld::zeile;
    }
    if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return Feld::text;
    if (qobject_cast<const QAbstractSpinBox*>(w))
        return Feld::dreh;
    if (qobject_cast<const QComboBox*>(w))
        return Feld::auswahl;
    if (auswahlDerListe(w))
        return Feld::liste;
    return Feld::keins;
}

QString eigenschaft(const QWidget* w, const char* name)
{
    return w->property(name).toString();
}

// A field's look in one state.
struct Aussehen
{
    QColor grund, rand, text, auswahl, auswahlText;
    int randBreite = 1;
    bool nurUnten = false; // the border only along the bottom edge
    int radius = 8;
    int seite = 12;        // padding left and right
    int oben = 0;          // padding top and bottom
    int mindestHoehe = -1; // of what lies inside border and padding; -1: none
};

// The border's width on each edge.
QMargins raender(const Aussehen& a)
{
    const int b = a.randBreite;
    return a.nurUnten ? QMargins(0, 0, 0, b) : QMargins(b, b, b, b);
}

Aussehen aussehen(const QWidget* w, Feld art, QStyle::State st)
{
    const AppColors& f = AppColorsX::colors();
    const FarbSchema& s = AppColorsX::scheme();
    Aussehen a;
    if (art == Feld::liste) {
        a.grund = f.surface;
        a.text = f.textPrimary;
        a.rand = f.border;
        a.auswahl = StilBlatt::ueber(f.surface, s.onSurface, 0.08);
        a.auswahlText = f.textPrimary;
        a.radius = 0;
        a.seite = 0;
        a.oben = 4;
        return a;
    }
    const bool an = st & QStyle::State_Enabled;
    const bool text = art == Feld::text;
    a.grund = f.inputFill;
    a.text = f.textPrimary;
    a.rand = f.border;
    a.auswahl = StilBlatt::mitAlpha(s.primary, 0.3);
    a.auswahlText = f.textPrimary;
    a.oben = text ? 8 : 0;
    a.mindestHoehe = text ? -1 : 38;
    if (an && (st & QStyle::State_MouseOver))
        a.rand = f.textSecondary;
    if (st & QStyle::State_HasFocus) {
        a.randBreite = 2;
        a.rand = f.primary;
        a.seite = 11;
        a.oben = text ? 7 : 0;
        a.mindestHoehe = text ? -1 : 36;
    }
    if (!an) {
        a.text = f.textDisabled;
        a.rand = f.borderSubtle;
    }
    if (!w)
        return a;
    const bool zeile = qobject_cast<const QLineEdit*>(w);
    const bool schlicht = qobject_cast<const QPlainTextEdit*>(w);
    const QString feld = eigenschaft(w, "feld");
    if ((zeile || art == Feld::auswahl) && eigenschaft(w, "nurLesen") == QLatin1String("true"))
        a.grund = f.surfaceVariant;
    // The text field widget paints its own box around this editor.
    if ((zeile || schlicht) && feld == QLatin1String("innen")) {
        a.grund = Qt::transparent;
        a.randBreite = a.seite = a.oben = 0;
        a.mindestHoehe = text ? -1 : 0;
    }
    // White on the start screens' gradient, on nothing.
    if (zeile && feld == QLatin1String("hell")) {
        a.grund = Qt::transparent;
        a.randBreite = a.seite = a.oben = 0;
        a.text = Qt::white;
        a.auswahl = QColor(255, 255, 255, 90);
    }
    // A box in the palette's base colour and text, rounder and without a line;
    // while focused a line in the colour of the property fokusFarbe (else the
    // primary), around it (flaeche) or under it (flaecheLinie). Hover and
    // disabling leave it as it is.
    const bool flaeche = (zeile || schlicht) && feld == QLatin1String("flaeche");
    const bool linie = zeile && feld == QLatin1String("flaecheLinie");
    if (flaeche || linie) {
        const QColor fokus = w->property("fokusFarbe").value<QColor>();
        a.grund = w->palette().color(QPalette::Base);
        a.text = w->palette().color(QPalette::Text);
        a.rand = !(st & QStyle::State_HasFocus) ? QColor(Qt::transparent) : fokus.isValid() ? fokus : f.primary;
        a.randBreite = 2;
        a.nurUnten = linie;
        a.radius = 14;
        a.seite = linie ? 14 : 12;
        a.oben = linie ? 10 : 8;
        a.mindestHoehe = text ? -1 : 38;
    }
    // The photo editor is dark in either theme.
    if (schlicht && feld == QLatin1String("dunkel")) {
        a.grund = QColor(0x28, 0x28, 0x28);
        a.text = Qt::white;
        a.randBreite = 0;
        a.seite = 12;
        a.oben = 8;
        a.auswahl = QColor(255, 255, 255, 80);
        a.auswahlText = Qt::white;
    }
    return a;
}

// Border and padding on each edge.
QMargins umrandung(const Aussehen& a)
{
    return raender(a) + QMargins(a.seite, a.oben, a.seite, a.oben);
}

QRect innen(const QRect& r, const Aussehen& a)
{
    return r.marginsRemoved(umrandung(a));
}

QSize umInnen(QSize groesse, const Aussehen& a)
{
    if (a.mindestHoehe >= 0)
        groesse.setHeight(std::max(groesse.height(), a.mindestHoehe));
    const QMargins m = umrandung(a);
    return groesse + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Corners as a sheet rounds them: none when two of them do not fit along a side.
int eckenRadius(const QRect& r, int radius)
{
    return 2 * radius > r.width() || 2 * radius > r.height() ? 0 : radius;
}

// A field's background as a sheet fills it: up to the middle of the border,
// the corners rounded there.
void grundMalen(QPainter* p, const QRect& r, int radius, const QColor& grund, const QMargins& rand)
{
    const QColor farbe = stil::achtBit(grund);
    if (farbe.alpha() == 0)
        return;
    const qreal e = eckenRadius(r, radius);
    if (e == 0) {
        p->fillRect(r, farbe);
        return;
    }
    const QRectF k(r);
    const qreal l = rand.left(), o = rand.top(), re = rand.right(), u = rand.bottom();
    QPainterPath pfad;
    pfad.moveTo(k.x() + e, k.y() + o / 2);
    pfad.lineTo(k.right() - e, k.y() + o / 2);
    pfad.arcTo(k.right() - re / 2 - 2 * e + re, k.y() + o / 2, 2 * e - re, 2 * e - o, 90, -90);
    pfad.lineTo(k.right() - re / 2, k.bottom() - e);
    pfad.arcTo(k.right() - re / 2 - 2 * e + re, k.bottom() - u / 2 - 2 * e + u, 2 * e - re, 2 * e - u, 0, -90);
    pfad.lineTo(k.x() + e, k.bottom() - u / 2);
    pfad.arcTo(k.left() + l / 2, k.bottom() - 2 * e + u / 2, 2 * e - l, 2 * e - u, 270, -90);
    pfad.lineTo(k.left() + l / 2, k.top() + e);
    pfad.arcTo(k.left() + l / 2, k.top() + o / 2, 2 * e - l, 2 * e - o, 180, -90);
    pfad.closeSubpath();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->fillPath(pfad, farbe);
    p->restore();
}

// A field's border as a sheet draws it: straight edges inside the rectangle,
// each corner two eighth arcs, of the bottom, right, left and top edge in turn;
// nurUnten: the bottom edge's alone.
void randMalen(QPainter* p, const QRect& r, int radius, const QColor& rand, int breite, bool nurUnten = false)
{
    const QColor farbe = stil::achtBit(rand);
    if (breite <= 0 || farbe.alpha() == 0)
        return;
    const qreal e = eckenRadius(r, radius), b = breite, h = b / 2;
    const QRectF k(r);
    const qreal links = k.x(), oben = k.y(), rechts = k.x() + k.width(), unten = k.y() + k.height();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    auto kante = [&](qreal x1, qreal y1, qreal x2, qreal y2) {
        p->setPen(Qt::NoPen);
        p->setBrush(farbe);
        p->drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));
    };
    auto bogen = [&](qreal x, qreal y, int start, int spanne) {
        if (e == 0)
            return;
        p->setPen(QPen(farbe, b, Qt::SolidLine, Qt::SquareCap));
        p->setBrush(Qt::NoBrush);
        p->drawArc(QRectF(x, y, 2 * e - b, 2 * e - b), start * 16, spanne * 16);
    };
    kante(links + e, unten - b, rechts - e, unten);
    bogen(links + h, unten - 2 * e + h, -90, -45);
    bogen(rechts - 2 * e + h, unten - 2 * e + h, -90, 45);
    if (nurUnten) {
        p->restore();
        return;
    }
    kante(rechts - b, oben + e, rechts, unten - e);
    bogen(rechts - 2 * e + h, oben + h, 45, -45);
    bogen(rechts - 2 * e + h, unten - 2 * e + h, 315, 45);
    kante(links, oben + e, links + b, unten - e);
    bogen(links + h, oben + h, 135, 45);
    bogen(links + h, unten - 2 * e + h, 180, 45);
    kante(links + e, oben, rechts - e, oben + b);
    bogen(links + h, oben + h, 135, -45);
    bogen(rechts - 2 * e + h, oben + h, 45, 45);
    p->restore();
}

void kastenMalen(QPainter* p, const QRect& r, const Aussehen& a)
{
    grundMalen(p, r, a.radius, a.grund, raender(a));
    randMalen(p, r, a.radius, a.rand, a.randBreite, a.nurUnten);
}

constexpr int kPfeilBreite = 24; // the drop-down's arrow column inside the border
constexpr int kKnopfBreite = 16; // a spin box's buttons inside the border

// The sheet's arrow was a 40-pixel picture written to a file and read back,
// drawn at 20 pixels: the same picture, so the same pixels.
QIcon pfeilBild(const QColor& farbe)
{
    static QHash<QRgb, QIcon> bilder;
    auto it = bilder.find(farbe.rgba());
    if (it == bilder.end()) {
        QImage bild(40, 40, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        {
            QPainter p(&bild);
            MaterialIcons::malen(p, QRectF(0, 0, 40, 40), QStringLiteral("arrow_drop_down"), farbe);
        }
        // A picture file keeps unpremultiplied colours.
        it = bilder.insert(farbe.rgba(), QIcon(QPixmap::fromImage(bild.convertToFormat(QImage::Format_ARGB32))));
    }
    return *it;
}

// The arrow, centred in the column r.
void pfeilMalen(QPainter* p, const QRect& r, Qt::LayoutDirection richtung)
{
    const QRect ort = QStyle::alignedRect(richtung, Qt::AlignCenter, QSize(20, 20), r);
    pfeilBild(stil::achtBit(AppColorsX::colors().textSecondary)).paint(p, ort, Qt::AlignCenter);
}

// The colours of an entry in a drop-down's list, as the sheet gave the
// entries the drop-down's own.
void eintragsFarben(QPalette& p, const Aussehen& a)
{
    const QColor grund = stil::achtBit(a.grund), text = stil::achtBit(a.text);
    p.setColor(QPalette::Button, grund);
    p.setColor(QPalette::Window, grund);
    p.setColor(QPalette::Light, grund.lighter(115));
    p.setColor(QPalette::Midlight, grund.lighter(107));
    p.setColor(QPalette::Dark, grund.darker(150));
    p.setColor(QPalette::Shadow, grund.darker(300));
    for (const QPalette::ColorRole r : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
        p.setColor(r, text);
    p.setColor(QPalette::Highlight, stil::achtBit(a.auswahl));
    p.setColor(QPalette::HighlightedText, stil::achtBit(a.auswahlText));
}

constexpr const char* kFarbRollen = "norvanaFeldFarben"; // the roles set here

// The colours the widget draws its text with. Roles the caller set stay;
// the selection always follows the field.
void farbenSetzen(QWidget* w, Feld art)
{
    QPalette p = w->palette();
    const quint64 meine = w->property(kFarbRollen).toULongLong();
    const quint64 vomAufrufer = p.resolveMask() & ~meine;
    auto setzen = [&](QPalette::ColorGroup g, QPalette::ColorRole r, const QColor& c, bool immer) {
        const quint64 bit = quint64(1) << (int(g) * QPalette::NColorRoles + int(r));
        if (immer || !(vomAufrufer & bit))
            p.setColor(g, r, stil::achtBit(c));
    };
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const Aussehen a = aussehen(w, art, g == QPalette::Disabled ? QStyle::State_None : QStyle::State_Enabled);
        setzen(g, QPalette::Highlight, a.auswahl, true);
        setzen(g, QPalette::HighlightedText, a.auswahlText, true);
        for (const QPalette::ColorRole r : {QPalette::Base, QPalette::Window, QPalette::Button, w->backgroundRole()})
            setzen(g, r, a.grund, true);
        for (const QPalette::ColorRole r :
             {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, w->foregroundRole()})
            setzen(g, r, a.text, false);
        // The hint is the text at half its opacity.
        QColor hinweis = stil::achtBit(a.text);
        hinweis.setAlpha((hinweis.alpha() + 1) / 2);
        setzen(g, QPalette::PlaceholderText, hinweis, false);
    }
    w->setPalette(p);
    w->setProperty(kFarbRollen, QVariant::fromValue<quint64>(p.resolveMask() & ~vomAufrufer));
}

// 16 pixels at the current text size; the list keeps its popup's font.
void schriftSetzen(QWidget* w, Feld art)
{
    if (art == Feld::liste)
        return;
    const int px = stil::schriftPixel(16);
    if (w->font().pixelSize() != px) {
        QFont f = w->font();
        f.setPixelSize(px);
        w->setFont(f);
    }
}

class FelderTeil final : public StilTeil
{
public:
    bool primitive(const MaterialStil& stil, QStyle::PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                   const QWidget* w) const override
    {
        const Feld art = feldVon(w);
        if (pe == QStyle::PE_PanelLineEdit && art == Feld::eingebettet)
            return true;
        if (pe == QStyle::PE_PanelLineEdit && art == Feld::zeile) {
            kastenMalen(p, opt->rect, aussehen(w, art, opt->state));
            return true;
        }
        if (pe == QStyle::PE_Widget && (art == Feld::text || art == Feld::liste)) {
            bereichMalen(stil, opt, p, static_cast<const QAbstractScrollArea*>(w), aussehen(w, art, opt->state));
            return true;
        }
        // A drop-down that paints itself asks for the arrow alone.
        if (pe == QStyle::PE_IndicatorArrowDown && art == Feld::auswahl) {
            pfeilMalen(p, opt->rect, opt->direction);
            return true;
        }
        // The popup keeps Fusion's panel, under the list.
        if (pe == QStyle::PE_PanelMenu && istAufklapper(w)) {
            stil.basisPrimitive(pe, opt, p, w);
            return true;
        }
        return false;
    }

    bool control(const MaterialStil& stil, QStyle::ControlElement ce, const QStyleOption* opt, QPainter* p,
                 const QWidget* w) const override
    {
        const Feld art = feldVon(w);
        // Border and padding are the frame; the box is drawn as the background.
        if (ce == QStyle::CE_ShapedFrame && (art == Feld::text || art == Feld::liste))
            return true;
        if (ce == QStyle::CE_MenuEmptyArea && art == Feld::liste)
            return true;
        if (ce == QStyle::CE_ComboBoxLabel && art == Feld::auswahl) {
            if (const auto* cb = qstyleoption_cast<const QStyleOptionComboBox*>(opt)) {
                beschriftungMalen(stil, cb, p, w);
                return true;
            }
        }
        // The list's entries are Fusion's menu entries in the drop-down's colours.
        if (ce == QStyle::CE_MenuItem && art == Feld::auswahl) {
            if (const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(opt)) {
                QStyleOptionMenuItem eintrag(*m);
                eintragsFarben(eintrag.palette, aussehen(w, art, m->state));
                stil.basisControl(ce, &eintrag, p, w);
                return true;
            }
        }
        return false;
    }

    bool complex(const MaterialStil& stil, QStyle::ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                 const QWidget* w) const override
    {
        const Feld art = feldVon(w);
        if (cc == QStyle::CC_ComboBox && art == Feld::auswahl) {
            kastenMalen(p, opt->rect, aussehen(w, art, opt->state));
            if (opt->subControls & QStyle::SC_ComboBoxArrow)
                pfeilMalen(p, stil.proxy()->subControlRect(cc, opt, QStyle::SC_ComboBoxArrow, w), opt->direction);
            return true;
        }
        if (cc == QStyle::CC_SpinBox && art == Feld::dreh) {
            if (const auto* sb = qstyleoption_cast<const QStyleOptionSpinBox*>(opt)) {
                drehfeldMalen(stil, sb, p, w);
                return true;
            }
        }
        return false;
    }

    std::optional<QRect> subControlRect(const MaterialStil&, QStyle::ComplexControl cc, const QStyleOptionComplex* opt,
                                        QStyle::SubControl sc, const QWidget* w) const override
    {
        const Feld art = feldVon(w);
        const bool auswahl = cc == QStyle::CC_ComboBox && art == Feld::auswahl;
        const bool dreh = cc == QStyle::CC_SpinBox && art == Feld::dreh;
        if (!auswahl && !dreh)
            return {};
        const Aussehen a = aussehen(w, art, opt->state);
        const int b = a.randBreite;
        // The buttons' column: the right of what lies inside the border.
        const QRect drin = opt->rect.adjusted(b, b, -b, -b);
        const QRect spalte = QStyle::alignedRect(opt->direction, Qt::AlignRight | Qt::AlignVCenter,
                                                 QSize(auswahl ? kPfeilBreite : kKnopfBreite, drin.height()), drin);
        const QRect feld = innen(opt->rect, a);
        const QRect text = QStyle::visualRect(opt->direction, feld, feld.adjusted(0, 0, -spalte.width(), 0));
        if (auswahl) {
            switch (sc) {
            case QStyle::SC_ComboBoxFrame:
                return opt->rect;
            case QStyle::SC_ComboBoxEditField:
                return text;
            case QStyle::SC_ComboBoxArrow:
                return spalte;
            default:
                return {};
            }
        }
        switch (sc) {
        case QStyle::SC_SpinBoxFrame:
            return opt->rect;
        case QStyle::SC_SpinBoxEditField:
            return text;
        case QStyle::SC_SpinBoxUp:
            return spalte.adjusted(0, 0, 0, -spalte.height() / 2);
        case QStyle::SC_SpinBoxDown:
            return spalte.adjusted(0, spalte.height() - spalte.height() / 2, 0, 0);
        default:
            return {};
        }
    }

    std::optional<QRect> subElementRect(const MaterialStil&, QStyle::SubElement se, const QStyleOption* opt,
                                        const QWidget* w) const override
    {
        const Feld art = feldVon(w);
        const bool rahmen = se == QStyle::SE_FrameContents || se == QStyle::SE_ShapedFrameContents;
        const bool bereich = art == Feld::text || art == Feld::liste;
        if ((se == QStyle::SE_LineEditContents && art == Feld::zeile) || (rahmen && bereich))
            return innen(opt->rect, aussehen(w, art, opt->state));
        return {};
    }

    std::optional<QSize> sizeFromContents(const MaterialStil& stil, QStyle::ContentsType ct, const QStyleOption* opt,
                                          const QSize& groesse, const QWidget* w) const override
    {
        const Feld art = feldVon(w);
        // A spin box measures its editor's text alone.
        if (ct == QStyle::CT_LineEdit && art == Feld::eingebettet
            && qobject_cast<const QAbstractSpinBox*>(w->parentWidget()))
            return groesse;
        if (ct == QStyle::CT_LineEdit && art == Feld::zeile)
            return umInnen(groesse, aussehen(w, art, opt->state));
        // The arrow column and the two a label keeps free.
        if (ct == QStyle::CT_ComboBox && art == Feld::auswahl)
            return umInnen(groesse + QSize(kPfeilBreite + 2, 0), aussehen(w, art, opt->state));
        if (ct == QStyle::CT_SpinBox && art == Feld::dreh)
            return umInnen(groesse + QSize(kKnopfBreite, 0), aussehen(w, art, opt->state));
        if (ct == QStyle::CT_MenuItem && art == Feld::auswahl)
            return stil.basisSizeFromContents(ct, opt, groesse, w);
        return {};
    }

    std::optional<int> pixelMetric(const MaterialStil& stil, QStyle::PixelMetric pm, const QStyleOption* opt,
                                   const QWidget* w) const override
    {
        const Feld art = feldVon(w);
        if (pm == QStyle::PM_DefaultFrameWidth && art != Feld::keins && art != Feld::eingebettet)
            return aussehen(w, art, opt ? opt->state : QStyle::State_None).randBreite;
        // The popup around the list keeps Fusion's margins.
        if ((pm == QStyle::PM_MenuVMargin || pm == QStyle::PM_MenuHMargin) && art == Feld::auswahl)
            return stil.basisPixelMetric(pm, opt, w);
        return {};
    }

    std::optional<int> styleHint(const MaterialStil&, QStyle::StyleHint sh, const QStyleOption*, const QWidget* w,
                                 QStyleHintReturn*) const override
    {
        // The list has the border; the popup around it none.
        if (sh == QStyle::SH_ComboBox_PopupFrameStyle && feldVon(w) == Feld::auswahl)
            return int(QFrame::NoFrame);
        return {};
    }

    void polish(const MaterialStil&, QWidget* w) const override
    {
        const Feld art = feldVon(w);
        if (art == Feld::keins)
            return;
        schriftSetzen(w, art);
        if (art == Feld::eingebettet)
            return;
        if (art != Feld::liste)
            w->setAttribute(Qt::WA_Hover);
        farbenSetzen(w, art);
        if (art == Feld::text || art == Feld::liste) {
            // The box is drawn behind the viewport, which stays see-through.
            auto* bereich = static_cast<QAbstractScrollArea*>(w);
            if (bereich->viewport()->autoFillBackground()) {
                bereich->viewport()->setAutoFillBackground(false);
                w->setProperty(kFuellteSelbst, true);
            }
            if (!w->testAttribute(Qt::WA_StyledBackground)) {
                w->setAttribute(Qt::WA_StyledBackground);
                w->setProperty(kGrundSelbst, true);
            }
            // Border and padding are the frame: measured anew, as the list
            // only now sits in its popup and a field may have got its kind late.
            bereich->setFrameStyle(bereich->frameStyle());
        } else {
            mindestHoeheSetzen(w, art);
        }
    }

    void unpolish(const MaterialStil&, QWidget* w) const override
    {
        if (w->property(kFuellteSelbst).toBool()) {
            static_cast<QAbstractScrollArea*>(w)->viewport()->setAutoFillBackground(true);
            w->setProperty(kFuellteSelbst, QVariant());
        }
        if (w->property(kGrundSelbst).toBool()) {
            w->setAttribute(Qt::WA_StyledBackground, false);
            w->setProperty(kGrundSelbst, QVariant());
        }
    }

private:
    static constexpr const char* kFuellteSelbst = "norvanaFeldFuellteSelbst";
    static constexpr const char* kGrundSelbst = "norvanaFeldGrundSelbst";

    // A scroll area's box: the background under all of it, the border around
    // the contents when the scroll bars sit outside.
    static void bereichMalen(const MaterialStil& stil, const QStyleOption* opt, QPainter* p,
                             const QAbstractScrollArea* bereich, const Aussehen& a)
    {
        QRect rand = opt->rect;
        if (stil.proxy()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, opt, bereich)) {
            const QScrollBar* senkrecht = bereich->verticalScrollBar();
            const QScrollBar* waagrecht = bereich->horizontalScrollBar();
            rand = QStyle::visualRect(opt->direction, rand,
                                      rand.adjusted(0, 0, senkrecht->isVisible() ? -senkrecht->width() : 0,
                                                    waagrecht->isVisible() ? -waagrecht->height() : 0));
        }
        grundMalen(p, opt->rect, a.radius, a.grund, raender(a));
        randMalen(p, rand, a.radius, a.rand, a.randBreite, a.nurUnten);
    }

    static void drehfeldMalen(const MaterialStil& stil, const QStyleOptionSpinBox* sb, QPainter* p, const QWidget* w)
    {
        kastenMalen(p, sb->rect, aussehen(w, Feld::dreh, sb->state));
        const bool an = sb->state & QStyle::State_Enabled;
        const struct
        {
            QStyle::SubControl knopf;
            QAbstractSpinBox::StepEnabledFlag schritt;
            QStyle::PrimitiveElement pfeil;
        } knoepfe[] = {{QStyle::SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, QStyle::PE_IndicatorArrowUp},
                       {QStyle::SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, QStyle::PE_IndicatorArrowDown}};
        for (const auto& k : knoepfe) {
            if (!(sb->subControls & k.knopf))
                continue;
            QStyleOption pfeil(*sb);
            pfeil.rect = stil.proxy()->subControlRect(QStyle::CC_SpinBox, sb, k.knopf, w);
            if (!an || !(sb->stepEnabled & k.schritt))
                pfeil.state &= ~QStyle::State_Enabled;
            stil.proxy()->drawPrimitive(k.pfeil, &pfeil, p, w);
        }
    }

    static void beschriftungMalen(const MaterialStil& stil, const QStyleOptionComboBox* cb, QPainter* p,
                                  const QWidget* w)
    {
        QRect feld = stil.proxy()->subControlRect(QStyle::CC_ComboBox, cb, QStyle::SC_ComboBoxEditField, w);
        p->save();
        p->setClipRect(feld);
        if (!cb->currentIcon.isNull()) {
            constexpr int abstand = 6;
            const QIcon::Mode modus = cb->state & QStyle::State_Enabled ? QIcon::Normal : QIcon::Disabled;
            const QPixmap bild = cb->currentIcon.pixmap(cb->iconSize, p->device()->devicePixelRatio(), modus);
            const QRect ort = QStyle::alignedRect(cb->direction, Qt::AlignLeft | Qt::AlignVCenter,
                                                  QSize(cb->iconSize.width(), feld.height()), feld);
            stil.proxy()->drawItemPixmap(p, ort, Qt::AlignCenter, bild);
            const int weiter = cb->iconSize.width() + abstand;
            feld.translate(cb->direction == Qt::RightToLeft ? -weiter : weiter, 0);
        }
        if (!cb->currentText.isEmpty() && !cb->editable) {
            const Aussehen a = aussehen(w, Feld::auswahl, cb->state);
            QPalette farben(cb->palette);
            farben.setColor(QPalette::Text, stil::achtBit(a.text));
            // Disabled text is etched in the light of the field's background.
            farben.setColor(QPalette::Light, stil::achtBit(a.grund).lighter(115));
            stil.proxy()->drawItemText(p, feld, int(cb->textAlignment), farben, cb->state & QStyle::State_Enabled,
                                       cb->currentText, QPalette::Text);
        }
        p->restore();
    }

    // At least as high as the sheet's min-height made a field: 38 inside the
    // border and padding.
    static void mindestHoeheSetzen(QWidget* w, Feld art)
    {
        const Aussehen a = aussehen(w, art, QStyle::State_Enabled);
        if (a.mindestHoehe < 0)
            return;
        const QMargins m = umrandung(a);
        w->setMinimumHeight(a.mindestHoehe + m.top() + m.bottom());
    }
};

} // namespace

const StilTeil& stilTeilFelder()
{
    static const FelderTeil teil;
    return teil;
}

} // namespace norvana
