// Lists, tables and their headers, tabs, menus, sliders, progress bars.
#include "toolkit/MaterialMalen.h"
#include "toolkit/MaterialStil.h"
#include "toolkit/StilBlatt.h"
#include "toolkit/StilTeil.h"
#include "utils/AppColorsX.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QSlider>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTransform>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace norvana {

namespace {

using stil::achtBit;

// Lists, trees and tables: the views the look of lists applies to.
bool istListe(const QWidget* w)
{
    return qobject_cast<const QListView*>(w) || qobject_cast<const QTreeView*>(w) || qobject_cast<const QTableView*>(w);
}

// Lists and trees have rows of their own look; a table's cells keep the plain one.
bool hatZeilen(const QWidget* w)
{
    return qobject_cast<const QListView*>(w) || qobject_cast<const QTreeView*>(w);
}

// The list a drop-down opens: its box, colours and row padding belong to the
// drop-down's own look, the row states and the text size to the lists'.
bool imAufklapper(const QWidget* w)
{
    for (const QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

// Painted-row lists draw their own rows; the page shows through.
bool istZeilenListe(const QWidget* w)
{
    return w && w->inherits("norvana::ZeilenListe");
}

// A list with the lists' own box: no frame, the surface behind its rows.
bool mitListenFlaeche(const QWidget* w)
{
    return istListe(w) && !imAufklapper(w);
}

bool mitZeilenMass(const QWidget* w)
{
    return hatZeilen(w) && !imAufklapper(w);
}

const QTabBar* reiterLeiste(const QWidget* w)
{
    return qobject_cast<const QTabBar*>(w);
}

// The scroll buttons a tab bar makes for itself (and any tool button on it).
bool aufReiterLeiste(const QWidget* w)
{
    if (!qobject_cast<const QToolButton*>(w))
        return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QTabBar*>(p))
            return true;
    return false;
}

bool istWaagRegler(const QWidget* w, const QStyleOption* opt)
{
    const auto* sl = qstyleoption_cast<const QStyleOptionSlider*>(opt);
    return qobject_cast<const QSlider*>(w) && sl && sl->orientation == Qt::Horizontal;
}

constexpr int zeilenSeite = 8;  // a row's padding left and right
constexpr int zeilenHoehe = 40; // and its least height
constexpr int reiterSeite = 16;
constexpr int reiterLinie = 3; // the line under the chosen tab
constexpr int reiterHoehe = 45;
constexpr int kopfSeite = 12, kopfOben = 8;
constexpr int menueOben = 8; // the menu's padding above and below its items
constexpr int eintragLinks = 16, eintragRechts = 28, eintragOben = 10;
constexpr int trennerRand = 8;
constexpr int schieberRand = 8;   // the padding of a tab bar's scroll buttons
constexpr int schieberPfeil = 20; // and their chevron

QColor ueberZeile()
{
    return StilBlatt::mitAlpha(AppColorsX::scheme().onSurface, 0.06);
}

// The colours a sheet's rule writes into a palette: the background into the
// background roles, the text colour into the text roles, in every group.
void palettenFarben(QPalette& p, const QWidget* ziel, const QColor& grund, const QColor& text)
{
    for (auto g : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
        if (grund.isValid()) {
            const QBrush b(achtBit(grund));
            for (auto r : {QPalette::Base, QPalette::Button, ziel->backgroundRole(), QPalette::Window})
                p.setBrush(g, r, b);
        }
        if (text.isValid()) {
            const QBrush b(achtBit(text));
            for (auto r : {QPalette::ButtonText, ziel->foregroundRole(), QPalette::WindowText, QPalette::Text})
                p.setBrush(g, r, b);
        }
    }
}

// A row's background and its text colour in a state, as the rules for rows cascade.
struct ZeilenAussehen
{
    QColor grund, text;
};

std::optional<ZeilenAussehen> zeilenAussehen(QStyle::State st)
{
    const FarbSchema& s = AppColorsX::scheme();
    if (st & QStyle::State_Selected)
        return ZeilenAussehen{s.secondaryContainer, s.onSecondaryContainer};
    if ((st & QStyle::State_Enabled) && (st & QStyle::State_MouseOver))
        return ZeilenAussehen{ueberZeile(), {}};
    return {};
}

// A rule's colours on a copy of the option's palette (all groups): the background
// into the background role and the window, the text into the text roles.
void regelFarben(QPalette& p, QPalette::ColorRole textRolle, QPalette::ColorRole grundRolle, const QColor& grund,
                 const QColor& text)
{
    if (grund.isValid()) {
        const QColor c = achtBit(grund);
        p.setBrush(grundRolle, c);
        p.setBrush(QPalette::Window, c);
        p.setBrush(QPalette::Light, c.lighter(115));
        p.setBrush(QPalette::Midlight, c.lighter(107));
        p.setBrush(QPalette::Dark, c.darker(150));
        p.setBrush(QPalette::Shadow, c.darker(300));
    }
    if (text.isValid()) {
        const QColor c = achtBit(text);
        p.setBrush(textRolle, c);
        p.setBrush(QPalette::WindowText, c);
        p.setBrush(QPalette::Text, c);
    }
}

struct ReiterAussehen
{
    QColor grund, text, linie;
};

ReiterAussehen reiterAussehen(QStyle::State st)
{
    const AppColors& f = AppColorsX::colors();
    const FarbSchema& s = AppColorsX::scheme();
    const bool an = st & QStyle::State_Enabled;
    ReiterAussehen a{Qt::transparent, f.textSecondary, Qt::transparent};
    if (an && (st & QStyle::State_MouseOver)) {
        a.grund = StilBlatt::mitAlpha(s.onSurface, 0.06);
        a.text = f.textPrimary;
    }
    if (st & QStyle::State_Selected) {
        a.text = s.primary;
        a.linie = s.primary;
    }
    if (!an)
        a.text = f.textDisabled;
    return a;
}

// Only the size (and weight) are set, as a sheet's font rule set them; the rest
// still comes from the parent.
void schriftSetzen(QWidget* w, int px, std::optional<QFont::Weight> gewicht = {})
{
    const QFont jetzt = w->font();
    if (jetzt.pixelSize() == px && (!gewicht || jetzt.weight() == *gewicht))
        return;
    QFont f;
    f.setPixelSize(px);
    if (gewicht)
        f.setWeight(*gewicht);
    w->setFont(f);
}

// The clock of a busy bar: 30 steps a second since it was first drawn, repainting it
// while it shows; it ends when the bar is hidden, so the run starts again.
class BalkenLauf final : public QObject
{
public:
    static int schritt(QWidget* balken)
    {
        BalkenLauf* lauf = finden(balken);
        if (!lauf)
            lauf = new BalkenLauf(balken);
        lauf->m_gemalt = lauf->jetzt();
        return lauf->m_gemalt;
    }
    static void beenden(const QWidget* balken) { delete finden(balken); }

private:
    explicit BalkenLauf(QWidget* balken) : QObject(balken), m_start(Uhr::monoton()), m_takt(new Zeitgeber(this))
    {
        connect(m_takt, &Zeitgeber::timeout, this, [this, balken] {
            if (!balken->isVisible() || balken->window()->isMinimized())
                deleteLater();
            else if (jetzt() != m_gemalt)
                balken->update();
        });
        m_takt->start(1000 / schritte);
    }
    static BalkenLauf* finden(const QWidget* balken)
    {
        for (QObject* k : balken->children())
            if (auto* lauf = dynamic_cast<BalkenLauf*>(k))
                return lauf;
        return nullptr;
    }
    int jetzt() const { return int((Uhr::monoton() - m_start) * schritte / 1000); }

    static constexpr int schritte = 30;

    qint64 m_start;
    Zeitgeber* m_takt;
    int m_gemalt = 0;
};

class ListenTeil final : public StilTeil
{
public:
    bool primitive(const MaterialStil& stil, QStyle::PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                   const QWidget* w) const override;
    bool control(const MaterialStil& stil, QStyle::ControlElement ce, const QStyleOption* opt, QPainter* p,
                 const QWidget* w) const override;
    bool complex(const MaterialStil& stil, QStyle::ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                 const QWidget* w) const override;
    std::optional<QRect> subControlRect(const MaterialStil& stil, QStyle::ComplexControl cc,
                                        const QStyleOptionComplex* opt, QStyle::SubControl sc,
                                        const QWidget* w) const override;
    std::optional<QRect> subElementRect(const MaterialStil& stil, QStyle::SubElement se, const QStyleOption* opt,
                                        const QWidget* w) const override;
    std::optional<QSize> sizeFromContents(const MaterialStil& stil, QStyle::ContentsType ct, const QStyleOption* opt,
                                          const QSize& groesse, const QWidget* w) const override;
    std::optional<int> pixelMetric(const MaterialStil& stil, QStyle::PixelMetric pm, const QStyleOption* opt,
                                   const QWidget* w) const override;
    void polish(const MaterialStil& stil, QWidget* w) const override;

private:
    void menueEintrag(const MaterialStil& stil, const QStyleOptionMenuItem* mi, QPainter* p, const QWidget* w) const;
    void kopf(const MaterialStil& stil, const QStyleOptionHeader* h, QPainter* p, const QWidget* w) const;
    void regler(const MaterialStil& stil, const QStyleOptionSlider* opt, QPainter* p, const QWidget* w) const;
    void rinne(const QStyleOptionProgressBar* opt, QPainter* p) const;
    void stueck(const QStyleOptionProgressBar* opt, QPainter* p, const QWidget* w) const;
};

bool ListenTeil::primitive(const MaterialStil&, QStyle::PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                           const QWidget* w) const
{
    const AppColors& f = AppColorsX::colors();
    switch (pe) {
    case QStyle::PE_Widget:
        // The list's surface lies behind its rows and scroll bars, whatever the viewport fills.
        if (mitListenFlaeche(w)) {
            if (!istZeilenListe(w))
                p->fillRect(opt->rect, achtBit(f.surface));
            return true;
        }
        return false;
    case QStyle::PE_Frame:
        return mitListenFlaeche(w);
    case QStyle::PE_PanelItemViewItem:
    case QStyle::PE_PanelItemViewRow:
        // A tree paints the row under its cells and its branches too; the row takes
        // the cell's background, so a hovered cell gets it twice.
        if (hatZeilen(w)) {
            if (const auto a = zeilenAussehen(opt->state)) {
                p->fillRect(opt->rect, achtBit(a->grund));
                return true;
            }
        }
        return false;
    case QStyle::PE_FrameTabWidget:
        if (qobject_cast<const QTabWidget*>(w)) {
            // Only a line above the pages.
            p->fillRect(QRect(opt->rect.x(), opt->rect.y(), opt->rect.width(), 1), achtBit(f.border));
            return true;
        }
        return false;
    case QStyle::PE_PanelMenu:
        if (qobject_cast<const QMenu*>(w)) {
            p->fillRect(opt->rect, achtBit(f.surface));
            const QColor rand = achtBit(f.border);
            const QRect r = opt->rect;
            p->fillRect(QRect(r.left(), r.top(), r.width(), 1), rand);
            p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), rand);
            p->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), rand);
            p->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), rand);
            return true;
        }
        return false;
    case QStyle::PE_FrameMenu:
        return qobject_cast<const QMenu*>(w);
    case QStyle::PE_PanelButtonTool:
        // A tab bar's scroll buttons have no background in any state.
        return aufReiterLeiste(w);
    default:
        return false;
    }
}

bool ListenTeil::control(const MaterialStil& stil, QStyle::ControlElement ce, const QStyleOption* opt, QPainter* p,
                         const QWidget* w) const
{
    switch (ce) {
    case QStyle::CE_ShapedFrame:
        return mitListenFlaeche(w);
    case QStyle::CE_ItemViewItem:
        if (hatZeilen(w)) {
            const auto* vopt = qstyleoption_cast<const QStyleOptionViewItem*>(opt);
            const auto a = zeilenAussehen(opt->state);
            if (!vopt || !a)
                return false;
            QStyleOptionViewItem kopie(*vopt);
            const bool gewaehlt = opt->state & QStyle::State_Selected;
            regelFarben(kopie.palette, gewaehlt ? QPalette::HighlightedText : QPalette::Text,
                        gewaehlt ? QPalette::Highlight : QPalette::Base, a->grund, a->text);
            stil.basisControl(ce, &kopie, p, w);
            return true;
        }
        return false;
    case QStyle::CE_Header:
        if (const auto* h = qstyleoption_cast<const QStyleOptionHeader*>(opt);
            h && qobject_cast<const QHeaderView*>(w)) {
            kopf(stil, h, p, w);
            return true;
        }
        return false;
    case QStyle::CE_HeaderSection:
        if (qobject_cast<const QHeaderView*>(w)) {
            const AppColors& f = AppColorsX::colors();
            p->fillRect(opt->rect, achtBit(f.surfaceVariant));
            p->fillRect(QRect(opt->rect.left(), opt->rect.bottom(), opt->rect.width(), 1), achtBit(f.border));
            return true;
        }
        return false;
    case QStyle::CE_HeaderLabel:
        if (const auto* h = qstyleoption_cast<const QStyleOptionHeader*>(opt);
            h && qobject_cast<const QHeaderView*>(w)) {
            const AppColors& f = AppColorsX::colors();
            QStyleOptionHeaderV2 kopie;
            if (const auto* v2 = qstyleoption_cast<const QStyleOptionHeaderV2*>(opt))
                kopie = *v2;
            else
                static_cast<QStyleOptionHeader&>(kopie) = *h;
            regelFarben(kopie.palette, QPalette::ButtonText, QPalette::Button, f.surfaceVariant, f.textSecondary);
            const QFont alt = p->font();
            QFont mittel = alt;
            mittel.setWeight(QFont::Medium);
            p->setFont(mittel);
            stil.basisControl(ce, &kopie, p, w);
            p->setFont(alt);
            return true;
        }
        return false;
    case QStyle::CE_TabBarTabShape:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(opt); tab && reiterLeiste(w)) {
            const ReiterAussehen a = reiterAussehen(opt->state);
            const QRect r = opt->rect;
            if (achtBit(a.grund).alpha() > 0)
                p->fillRect(r, achtBit(a.grund));
            if (achtBit(a.linie).alpha() > 0)
                p->fillRect(QRect(r.left(), r.bottom() - reiterLinie + 1, r.width(), reiterLinie), achtBit(a.linie));
            return true;
        }
        return false;
    case QStyle::CE_TabBarTabLabel:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(opt); tab && reiterLeiste(w)) {
            const ReiterAussehen a = reiterAussehen(opt->state);
            QStyleOptionTab kopie(*tab);
            regelFarben(kopie.palette, w->foregroundRole(), QPalette::Base, Qt::transparent, a.text);
            kopie.rect = opt->rect.adjusted(reiterSeite, 0, -reiterSeite, -reiterLinie);
            stil.basisControl(ce, &kopie, p, w);
            return true;
        }
        return false;
    case QStyle::CE_MenuItem:
        if (const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(opt); mi && qobject_cast<const QMenu*>(w)) {
            menueEintrag(stil, mi, p, w);
            return true;
        }
        return false;
    case QStyle::CE_MenuEmptyArea:
        return qobject_cast<const QMenu*>(w);
    case QStyle::CE_ProgressBar:
    case QStyle::CE_ProgressBarGroove:
    case QStyle::CE_ProgressBarContents:
    case QStyle::CE_ProgressBarLabel:
        // The text stays invisible; the groove and the chunk are drawn apart, as a
        // sheet splits the bar into them.
        if (const auto* pb = qstyleoption_cast<const QStyleOptionProgressBar*>(opt);
            pb && qobject_cast<const QProgressBar*>(w)) {
            if (ce == QStyle::CE_ProgressBar || ce == QStyle::CE_ProgressBarGroove)
                rinne(pb, p);
            if (ce == QStyle::CE_ProgressBar || ce == QStyle::CE_ProgressBarContents)
                stueck(pb, p, w);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void ListenTeil::kopf(const MaterialStil& stil, const QStyleOptionHeader* h, QPainter* p, const QWidget* w) const
{
    p->save();
    p->setClipRect(h->rect);
    stil.proxy()->drawControl(QStyle::CE_HeaderSection, h, p, w);
    QStyleOptionHeader beschriftung(*h);
    beschriftung.rect = h->rect.adjusted(kopfSeite, kopfOben, -kopfSeite, -kopfOben - 1);
    if (beschriftung.rect.isValid())
        stil.proxy()->drawControl(QStyle::CE_HeaderLabel, &beschriftung, p, w);
    if (h->sortIndicator != QStyleOptionHeader::None) {
        beschriftung.rect = stil.proxy()->subElementRect(QStyle::SE_HeaderArrow, h, w);
        stil.proxy()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &beschriftung, p, w);
    }
    p->restore();
}

void ListenTeil::menueEintrag(const MaterialStil& stil, const QStyleOptionMenuItem* m, QPainter* p,
                              const QWidget* w) const
{
    const AppColors& f = AppColorsX::colors();
    const FarbSchema& s = AppColorsX::scheme();
    QStyleOptionMenuItem mi(*m);
    const QRect r = m->rect;
    const QFont alt = p->font();
    p->setFont(mi.font);
    if (mi.menuItemType == QStyleOptionMenuItem::Separator) {
        p->fillRect(r.adjusted(0, trennerRand, 0, -trennerRand), achtBit(f.border));
        p->setFont(alt);
        return;
    }
    const bool an = m->state & QStyle::State_Enabled;
    const bool gewaehlt = m->state & QStyle::State_Selected;
    const QColor grund = gewaehlt ? StilBlatt::ueber(f.surface, s.onSurface, 0.08) : QColor(Qt::transparent);
    const QColor text = an ? f.textPrimary : f.textDisabled;
    if (achtBit(grund).alpha() > 0)
        p->fillRect(r, achtBit(grund));
    regelFarben(mi.palette, QPalette::ButtonText, QPalette::Button, f.surface, f.textPrimary);
    regelFarben(mi.palette, QPalette::HighlightedText, QPalette::Highlight, f.surface, f.textPrimary);
    regelFarben(mi.palette, QPalette::ButtonText, QPalette::Button, grund, an ? QColor() : f.textDisabled);
    regelFarben(mi.palette, QPalette::HighlightedText, QPalette::Highlight, grund, an ? QColor() : f.textDisabled);
    mi.palette.setBrush(QPalette::Highlight, Qt::NoBrush);
    mi.palette.setBrush(QPalette::Button, Qt::NoBrush);
    mi.palette.setBrush(QPalette::HighlightedText, mi.palette.brush(QPalette::ButtonText));
    mi.rect = r.adjusted(eintragLinks, eintragOben, -eintragRechts, -eintragOben);

    const bool richtungRechts = m->direction == Qt::RightToLeft;
    int versatz = m->maxIconWidth;
    if (!mi.icon.isNull()) {
        const QIcon::Mode modus = !an ? QIcon::Disabled : gewaehlt ? QIcon::Active : QIcon::Normal;
        const int kante = stil.proxy()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, w);
        const QPixmap bild = mi.icon.pixmap(QSize(kante, kante), p->device()->devicePixelRatio(), modus,
                                            mi.checked ? QIcon::On : QIcon::Off);
        const QSize g = bild.deviceIndependentSize().toSize();
        // At the item's edge, not after its padding, as the sheet places a menu's icons.
        const QRect feld = QStyle::alignedRect(m->direction, Qt::AlignLeft | Qt::AlignVCenter, g, r);
        p->drawPixmap(feld.topLeft(), bild);
    } else if (mi.menuHasCheckableItems) {
        const int kw = stil.proxy()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
        const int kh = stil.proxy()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w);
        const QRect haken = QStyle::alignedRect(m->direction, Qt::AlignLeft | Qt::AlignVCenter, QSize(kw, kh), r);
        if (mi.checkType != QStyleOptionMenuItem::NotCheckable && mi.checked) {
            QStyleOptionMenuItem zeichen = mi;
            if (an)
                zeichen.state |= QStyle::State_Enabled;
            zeichen.state |= QStyle::State_On;
            zeichen.rect = haken;
            stil.proxy()->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &zeichen, p, w);
        }
        versatz = std::max(m->maxIconWidth, haken.width());
    }

    QRect textFeld = r.adjusted(eintragLinks, eintragOben, -eintragRechts, -eintragOben);
    textFeld.setLeft(textFeld.left() + versatz);
    textFeld.setWidth(textFeld.width() - mi.reservedShortcutWidth);
    const QRect sichtbar = QStyle::visualRect(m->direction, r, textFeld);
    p->setPen(achtBit(text));
    QStringView t(mi.text);
    if (!t.isEmpty()) {
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
        if (!stil.proxy()->styleHint(QStyle::SH_UnderlineShortcut, &mi, w))
            flags |= Qt::TextHideMnemonic;
        const qsizetype tab = t.indexOf(u'\t');
        if (tab >= 0) {
            const QRect kurz = QStyle::visualRect(
                m->direction, mi.rect, QRect(textFeld.topRight(), QPoint(mi.rect.right(), textFeld.bottom())));
            p->drawText(kurz, flags, t.mid(tab + 1).toString());
            t = t.left(tab);
        }
        p->drawText(sichtbar, flags, t.toString());
    }
    if (mi.menuItemType == QStyleOptionMenuItem::SubMenu) {
        mi.rect = QStyle::alignedRect(m->direction, Qt::AlignRight | Qt::AlignVCenter, QSize(13, 13), r);
        stil.proxy()->drawPrimitive(richtungRechts ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowRight,
                                    &mi, p, w);
    }
    p->setFont(alt);
}

bool ListenTeil::complex(const MaterialStil& stil, QStyle::ComplexControl cc, const QStyleOptionComplex* opt,
                         QPainter* p, const QWidget* w) const
{
    if (cc == QStyle::CC_ToolButton && aufReiterLeiste(w)) {
        // No background, a round light layer while hovered or pressed; the chevron sits in
        // what the padding leaves, as wide as it is high.
        if (const auto* tb = qstyleoption_cast<const QStyleOptionToolButton*>(opt)) {
            QStyleOptionToolButton kopie(*tb);
            const int seite = std::max(0, (opt->rect.width() - schieberPfeil) / 2);
            kopie.rect = opt->rect.adjusted(seite, schieberRand, -seite, -schieberRand);
            const bool an = opt->state & QStyle::State_Enabled;
            if (an && (opt->state & (QStyle::State_MouseOver | QStyle::State_Sunken))) {
                const double d = std::min(opt->rect.width(), opt->rect.height()) - 4;
                const QRectF kreis(QPointF(opt->rect.center()) - QPointF(d / 2 - 0.5, d / 2 - 0.5), QSizeF(d, d));
                const QColor schicht = StilBlatt::mitAlpha(AppColorsX::scheme().onSurface,
                                                           opt->state & QStyle::State_Sunken ? 0.12 : 0.08);
                stil::flaecheMalen(p, kreis, d / 2, schicht, Qt::transparent, 0);
            }
            if (tb->features & QStyleOptionToolButton::Arrow) {
                QStyle::PrimitiveElement pe = QStyle::PE_IndicatorArrowDown;
                switch (tb->arrowType) {
                case Qt::LeftArrow:
                    pe = QStyle::PE_IndicatorArrowLeft;
                    break;
                case Qt::RightArrow:
                    pe = QStyle::PE_IndicatorArrowRight;
                    break;
                case Qt::UpArrow:
                    pe = QStyle::PE_IndicatorArrowUp;
                    break;
                default:
                    break;
                }
                stil.proxy()->drawPrimitive(pe, &kopie, p, w);
            } else {
                stil.proxy()->drawControl(QStyle::CE_ToolButtonLabel, &kopie, p, w);
            }
            return true;
        }
    }
    if (cc == QStyle::CC_Slider && istWaagRegler(w, opt)) {
        if (const auto* sl = qstyleoption_cast<const QStyleOptionSlider*>(opt)) {
            regler(stil, sl, p, w);
            return true;
        }
    }
    return false;
}

void ListenTeil::regler(const MaterialStil& stil, const QStyleOptionSlider* opt, QPainter* p, const QWidget* w) const
{
    const FarbSchema& s = AppColorsX::scheme();
    const bool an = opt->state & QStyle::State_Enabled;
    const QColor aus = StilBlatt::mitAlpha(s.onSurface, 0.38);
    const QRect rinne = stil.proxy()->subControlRect(QStyle::CC_Slider, opt, QStyle::SC_SliderGroove, w);
    if (opt->subControls & QStyle::SC_SliderGroove)
        stil::flaecheMalen(p, rinne, 2, an ? s.secondaryContainer : aus, Qt::transparent, 0);
    if (opt->subControls & QStyle::SC_SliderHandle) {
        const QRect griff = stil.proxy()->subControlRect(QStyle::CC_Slider, opt, QStyle::SC_SliderHandle, w);
        const QRect davor(rinne.topLeft(), QPoint(griff.x() + griff.width() / 2, rinne.y() + rinne.height() - 1));
        stil::flaecheMalen(p, davor, 2, an ? s.primary : aus, Qt::transparent, 0);
        const bool ueber =
            an && (opt->activeSubControls & QStyle::SC_SliderHandle) && (opt->state & QStyle::State_MouseOver);
        const QColor farbe = !an ? aus : ueber ? StilBlatt::ueber(s.primary, s.onPrimary, 0.12) : s.primary;
        stil::flaecheMalen(p, griff, 10, farbe, Qt::transparent, 0);
    }
}

void ListenTeil::rinne(const QStyleOptionProgressBar* pb, QPainter* p) const
{
    stil::flaecheMalen(p, pb->rect, 2, AppColorsX::scheme().secondaryContainer, Qt::transparent, 0);
}

void ListenTeil::stueck(const QStyleOptionProgressBar* pb, QPainter* p, const QWidget* w) const
{
    // Laid out along the bar, then turned for a standing one.
    const bool stehend = !(pb->state & QStyle::State_Horizontal);
    QRect r = pb->rect;
    QTransform drehung;
    if (stehend) {
        r = QRect(r.y(), r.x(), r.height(), r.width());
        drehung.rotate(90);
        drehung.translate(0, -(r.height() + r.y() * 2));
    }
    bool rueckwaerts = stehend || pb->direction == Qt::RightToLeft;
    if (pb->invertedAppearance)
        rueckwaerts = !rueckwaerts;
    const qint64 min = pb->minimum, max = pb->maximum;
    const bool unbestimmt = min == max;
    const int breite = int(r.width() * (unbestimmt ? 0.5 : double(qint64(pb->progress) - min) / double(max - min)));
    const QColor farbe = AppColorsX::scheme().primary;
    p->save();
    p->setClipRect(pb->rect);
    auto malen = [&](int x) {
        stil::flaecheMalen(p, drehung.mapRect(QRectF(QRect(x, r.y(), breite, r.height()))).toRect(), 2, farbe,
                           Qt::transparent, 0);
    };
    if (min == 0 && max == 0) {
        // Busy: a half-wide piece runs along the bar and comes in again at the start.
        const int versatz = BalkenLauf::schritt(const_cast<QWidget*>(w)) * 8 % r.width();
        int x = rueckwaerts ? r.left() + r.width() - versatz - breite : r.x() + versatz;
        if (breite > 0) {
            malen(x);
            x += rueckwaerts ? -breite : breite;
            if (rueckwaerts ? x < r.left() : x > r.right()) {
                x = rueckwaerts ? r.right() - (r.left() - x - breite) : r.left() + (x - r.right() - breite);
                malen(x);
            }
        }
    } else {
        BalkenLauf::beenden(w);
        if (breite > 0)
            malen(rueckwaerts ? r.left() + r.width() - breite : r.x());
    }
    p->restore();
}

std::optional<QRect> ListenTeil::subControlRect(const MaterialStil&, QStyle::ComplexControl cc,
                                                const QStyleOptionComplex* opt, QStyle::SubControl sc,
                                                const QWidget* w) const
{
    if (cc != QStyle::CC_Slider || !istWaagRegler(w, opt))
        return {};
    const auto* sl = qstyleoption_cast<const QStyleOptionSlider*>(opt);
    if (!sl)
        return {};
    // A groove 4 high in the middle, a handle 20 across centred on it.
    const QRect rinne = QStyle::alignedRect(opt->direction, Qt::AlignCenter, QSize(opt->rect.width(), 4), opt->rect);
    switch (sc) {
    case QStyle::SC_SliderGroove:
        return rinne;
    case QStyle::SC_SliderHandle: {
        const int laenge = 20;
        const int pos = QStyle::sliderPositionFromValue(sl->minimum, sl->maximum, sl->sliderPosition,
                                                        rinne.width() - laenge, sl->upsideDown);
        return QRect(rinne.x() + pos, rinne.y() - 8, laenge, rinne.height() + 16);
    }
    default:
        return {};
    }
}

std::optional<QRect> ListenTeil::subElementRect(const MaterialStil& stil, QStyle::SubElement se,
                                                const QStyleOption* opt, const QWidget* w) const
{
    switch (se) {
    case QStyle::SE_ItemViewItemText:
    case QStyle::SE_ItemViewItemFocusRect:
    case QStyle::SE_ItemViewItemDecoration:
    case QStyle::SE_ItemViewItemCheckIndicator:
        // Only a row in a state of its own is laid out by the row's look; the others
        // keep the common layout, as the sheet drew them.
        if (const auto* vopt = qstyleoption_cast<const QStyleOptionViewItem*>(opt);
            vopt && mitZeilenMass(w) && zeilenAussehen(opt->state)) {
            if (se == QStyle::SE_ItemViewItemDecoration && !(vopt->features & QStyleOptionViewItem::HasDecoration))
                return {};
            if (se == QStyle::SE_ItemViewItemCheckIndicator
                && !(vopt->features & QStyleOptionViewItem::HasCheckIndicator))
                return {};
            QStyleOptionViewItem kopie(*vopt);
            kopie.rect = vopt->rect.adjusted(zeilenSeite, 0, -zeilenSeite, 0);
            return stil.basisSubElementRect(se, &kopie, w);
        }
        return {};
    case QStyle::SE_HeaderLabel:
        if (qobject_cast<const QHeaderView*>(w))
            return opt->rect.adjusted(kopfSeite, kopfOben, -kopfSeite, -kopfOben - 1);
        return {};
    case QStyle::SE_TabWidgetTabPane:
    case QStyle::SE_TabWidgetTabContents:
        if (qobject_cast<const QTabWidget*>(w)) {
            const QRect r = stil.basisSubElementRect(QStyle::SE_TabWidgetTabPane, opt, w);
            return se == QStyle::SE_TabWidgetTabContents ? r.adjusted(0, 1, 0, 0) : r;
        }
        return {};
    case QStyle::SE_ProgressBarGroove:
    case QStyle::SE_ProgressBarContents:
        if (qobject_cast<const QProgressBar*>(w))
            return opt->rect;
        return {};
    default:
        return {};
    }
}

std::optional<QSize> ListenTeil::sizeFromContents(const MaterialStil& stil, QStyle::ContentsType ct,
                                                  const QStyleOption* opt, const QSize& groesse, const QWidget* w) const
{
    switch (ct) {
    case QStyle::CT_ItemViewItem:
        if (mitZeilenMass(w)) {
            const QSize g = stil.basisSizeFromContents(ct, opt, groesse, w);
            return QSize(g.width() + 2 * zeilenSeite, std::max(g.height(), zeilenHoehe));
        }
        return {};
    case QStyle::CT_HeaderSection:
        if (const auto* h = qstyleoption_cast<const QStyleOptionHeader*>(opt);
            h && qobject_cast<const QHeaderView*>(w)) {
            QSize g = stil.basisSizeFromContents(ct, opt, QSize(), w);
            const int rand = stil.proxy()->pixelMetric(QStyle::PM_HeaderMargin, h, w);
            const int symbol = h->icon.isNull() ? 0 : stil.proxy()->pixelMetric(QStyle::PM_SmallIconSize, h, w);
            QFont mittel = w->font();
            mittel.setWeight(QFont::Medium);
            const QSize text = QFontMetrics(mittel).size(0, h->text);
            const QSize inhalt((h->icon.isNull() ? 0 : rand) + symbol + (h->text.isNull() ? 0 : rand) + text.width()
                                   + rand,
                               rand + std::max(symbol, text.height()) + rand);
            g = g.expandedTo(inhalt);
            return g + QSize(2 * kopfSeite, 2 * kopfOben + 1);
        }
        return {};
    case QStyle::CT_TabBarTab:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(opt); tab && reiterLeiste(w)) {
            const int symbol = tab->icon.isNull() ? 0 : 6 + 4 + 2; // what the common tab label takes for it
            QSize g = groesse + QSize(symbol, 0);
            g.setHeight(std::max(g.height(), reiterHoehe));
            return g + QSize(2 * reiterSeite, reiterLinie);
        }
        return {};
    case QStyle::CT_MenuItem:
        if (const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(opt); mi && qobject_cast<const QMenu*>(w)) {
            if (mi->menuItemType == QStyleOptionMenuItem::Separator)
                return QSize(groesse.width(), 1 + 2 * trennerRand);
            QSize g = groesse;
            if (mi->text.contains(u'\t'))
                g.rwidth() += 12; // as the common style leaves before a shortcut
            if (!mi->icon.isNull()) {
                const int kante = stil.proxy()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, w);
                g.rwidth() += std::max(mi->maxIconWidth, mi->icon.actualSize(QSize(kante, kante)).width()) + 4;
            } else if (mi->menuHasCheckableItems) {
                g.rwidth() +=
                    std::max(mi->maxIconWidth, stil.proxy()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w)) + 4;
            } else {
                g.rwidth() += mi->maxIconWidth;
            }
            return g + QSize(eintragLinks + eintragRechts, 2 * eintragOben);
        }
        return {};
    case QStyle::CT_Menu:
        if (qobject_cast<const QMenu*>(w))
            return groesse;
        return {};
    case QStyle::CT_ProgressBar:
        if (qobject_cast<const QProgressBar*>(w))
            return stil.basisSizeFromContents(ct, opt, QSize(groesse.width(), 4), w);
        return {};
    default:
        return {};
    }
}

std::optional<int> ListenTeil::pixelMetric(const MaterialStil&, QStyle::PixelMetric pm, const QStyleOption*,
                                           const QWidget* w) const
{
    switch (pm) {
    case QStyle::PM_DefaultFrameWidth:
        if (mitListenFlaeche(w))
            return 0;
        // The padding of a tab bar's scroll buttons, where the common drawing takes
        // the frame off the button for its arrow.
        if (aufReiterLeiste(w))
            return schieberRand;
        return {};
    case QStyle::PM_TabBarTabHSpace:
    case QStyle::PM_TabBarTabVSpace:
    case QStyle::PM_TabBarTabShiftHorizontal:
    case QStyle::PM_TabBarTabShiftVertical:
        if (reiterLeiste(w))
            return 0;
        return {};
    case QStyle::PM_TabBarScrollButtonWidth:
        // Room for the chevron inside the button's padding.
        if (reiterLeiste(w))
            return 2 * schieberRand + schieberPfeil;
        return {};
    case QStyle::PM_TabBarBaseOverlap:
        if (qobject_cast<const QTabWidget*>(w) || (w && qobject_cast<const QTabWidget*>(w->parentWidget())))
            return 0;
        return {};
    case QStyle::PM_MenuPanelWidth:
        if (qobject_cast<const QMenu*>(w))
            return 1;
        return {};
    case QStyle::PM_MenuHMargin:
        if (qobject_cast<const QMenu*>(w))
            return 0;
        return {};
    case QStyle::PM_MenuVMargin:
        if (qobject_cast<const QMenu*>(w))
            return menueOben;
        return {};
    case QStyle::PM_ButtonShiftHorizontal:
    case QStyle::PM_ButtonShiftVertical:
        if (aufReiterLeiste(w))
            return 0;
        return {};
    default:
        return {};
    }
}

void ListenTeil::polish(const MaterialStil&, QWidget* w) const
{
    const AppColors& f = AppColorsX::colors();
    const FarbSchema& s = AppColorsX::scheme();
    const int px = stil::schriftPixel();
    if (auto* liste = qobject_cast<QAbstractItemView*>(w); liste && istListe(w)) {
        schriftSetzen(w, px);
        if (hatZeilen(w)) {
            w->setAttribute(Qt::WA_Hover);
            liste->viewport()->setAttribute(Qt::WA_Hover);
        }
        if (!imAufklapper(w)) {
            QWidget* vp = liste->viewport();
            const bool durchsichtig = istZeilenListe(w);
            QPalette pal = w->palette();
            palettenFarben(pal, vp, durchsichtig ? QColor(Qt::transparent) : f.surface, f.textPrimary);
            for (auto g : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
                if (durchsichtig)
                    pal.setBrush(g, vp->backgroundRole(), Qt::NoBrush);
                pal.setBrush(g, QPalette::Highlight, achtBit(s.secondaryContainer));
                pal.setBrush(g, QPalette::HighlightedText, achtBit(s.onSecondaryContainer));
            }
            w->setPalette(pal);
            vp->setPalette(pal);
            // The view itself paints the surface, under the scroll bars too.
            w->setAttribute(Qt::WA_StyledBackground);
            w->setAttribute(Qt::WA_OpaquePaintEvent, false);
            vp->setAutoFillBackground(false);
        }
        return;
    }
    if (auto* leiste = qobject_cast<QTabBar*>(w)) {
        leiste->setDrawBase(false);
        w->setAttribute(Qt::WA_Hover);
        // The tabs write in medium weight.
        schriftSetzen(w, px, QFont::Medium);
        QPalette pal = w->palette();
        palettenFarben(pal, w, Qt::transparent, {});
        w->setPalette(pal);
        w->setAutoFillBackground(false);
        return;
    }
    if (qobject_cast<QMenu*>(w)) {
        schriftSetzen(w, px);
        QPalette pal = w->palette();
        palettenFarben(pal, w, f.surface, f.textPrimary);
        w->setPalette(pal);
        return;
    }
    if (qobject_cast<QSlider*>(w)) {
        w->setAttribute(Qt::WA_Hover); // for the handle's hover colour
        return;
    }
    if (qobject_cast<QProgressBar*>(w)) {
        // 4 high, as the sheet's minimum and maximum height made it.
        w->setMinimumHeight(4);
        w->setMaximumHeight(4);
        QPalette pal = w->palette();
        palettenFarben(pal, w, s.secondaryContainer, Qt::transparent);
        w->setPalette(pal);
        return;
    }
}

} // namespace

const StilTeil& stilTeilListen()
{
    static const ListenTeil teil;
    return teil;
}

} // namespace norvana
