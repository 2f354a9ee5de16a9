#include "toolkit/EigeneReiter.h"
#include "toolkit/Fokusring.h"
#include "toolkit/MaterialMalen.h"

#include <QCommonStyle>
#include <QPaintEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolButton>

namespace norvana {

namespace {

constexpr int kSymbolRaum = 6 + 4 + 2; // what the common tab label takes beside an icon

bool sichtbar(const QToolButton* b)
{
    return b && b->isVisible();
}

// Icon and label as the common style lays them out, with no room of its own
// around them: the tab's padding is that room.
class Beschriftung final : public QCommonStyle
{
public:
    int pixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const override
    {
        switch (pm) {
        case PM_TabBarTabHSpace:
        case PM_TabBarTabVSpace:
        case PM_TabBarTabShiftHorizontal:
        case PM_TabBarTabShiftVertical:
            return 0;
        default:
            return QCommonStyle::pixelMetric(pm, opt, w);
        }
    }
};

const QStyle& beschriftung()
{
    static const Beschriftung stil;
    return stil;
}

} // namespace

EigeneReiter::EigeneReiter(QWidget* parent) : QTabBar(parent)
{
    setDrawBase(false);
}

void EigeneReiter::setAussehen(const Aussehen& aussehen)
{
    if (aussehen == m_aussehen)
        return;
    m_aussehen = aussehen;
    // Sizes may change with the padding: the tabs are laid out anew.
    setIconSize(iconSize());
    update();
}

QSize EigeneReiter::tabSizeHint(int index) const
{
    if (index < 0 || index >= count())
        return {};
    ensurePolished();
    const Aussehen& a = m_aussehen;
    const bool symbol = !tabIcon(index).isNull();
    const QSize icon = symbol ? iconSize() : QSize(0, 0);
    const QFontMetrics fm = fontMetrics();
    int text = fm.size(Qt::TextShowMnemonic, tabText(index)).width();
    if (a.gewaehltFett && index == currentIndex()) {
        QFont fett = font();
        fett.setWeight(QFont::Bold);
        text = QFontMetrics(fett).size(Qt::TextShowMnemonic, tabText(index)).width();
    }
    QSize g(text + icon.width() + (symbol ? 4 + kSymbolRaum : 0), std::max(fm.height(), icon.height()));
    g.setHeight(std::max(g.height(), a.mindestHoehe));
    return g + QSize(2 * a.seite, 2 * (a.oben + a.aussen) + a.linie);
}

void EigeneReiter::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    const auto* links = findChild<QToolButton*>(QStringLiteral("ScrollLeftButton"), Qt::FindDirectChildrenOnly);
    const auto* rechts = findChild<QToolButton*>(QStringLiteral("ScrollRightButton"), Qt::FindDirectChildrenOnly);
    // The scroll buttons may not fill their room; no tab shows through them.
    QRegion knoepfe;
    for (const QToolButton* b : {links, rechts})
        if (sichtbar(b))
            knoepfe |= b->geometry();
    if (!knoepfe.isEmpty())
        p.setClipRegion(QRegion(rect()) - knoepfe);

    const int gewaehlt = currentIndex();
    for (int i = 0; i < count(); ++i)
        if (i != gewaehlt && isTabVisible(i))
            reiterMalen(p, i);
    if (gewaehlt >= 0)
        reiterMalen(p, gewaehlt);

    // Where tabs run out of sight, the style marks the cut: at the start and
    // under the scroll buttons, in the bar's reading direction.
    if (!sichtbar(links))
        return;
    int erster = -1, letzter = -1;
    const Qt::LayoutDirection richtung = layoutDirection();
    const QRect knopfRaum = QStyle::visualRect(richtung, rect(), knoepfe.boundingRect());
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const QRect r = QStyle::visualRect(richtung, rect(), tabRect(i));
        if (r.left() < 0 && erster < 0)
            erster = i;
        if (r.right() >= knopfRaum.left())
            letzter = i;
    }
    for (const auto& [index, teil, art] :
         {std::tuple{erster, QStyle::SE_TabBarTearIndicatorLeft, QStyle::PE_IndicatorTabTearLeft},
          std::tuple{letzter, QStyle::SE_TabBarTearIndicatorRight, QStyle::PE_IndicatorTabTearRight}}) {
        if (index < 0)
            continue;
        QStyleOptionTab o;
        initStyleOption(&o, index);
        o.rect = rect();
        o.rect = style()->subElementRect(teil, &o, this);
        p.drawPrimitive(art, o);
    }
}

void EigeneReiter::reiterMalen(QPainter& p, int index) const
{
    QStyleOptionTab o;
    initStyleOption(&o, index);
    if (!(o.state & QStyle::State_Enabled))
        o.palette.setCurrentColorGroup(QPalette::Disabled);
    if (o.rect.right() < 0 || o.rect.left() > width())
        return;
    const Aussehen& a = m_aussehen;
    const bool gewaehlt = o.state & QStyle::State_Selected;
    const QRect form = o.rect.adjusted(0, a.aussen, 0, -a.aussen);
    const QColor grund = gewaehlt && a.gewaehlt.isValid()                           ? a.gewaehlt
                         : (o.state & QStyle::State_MouseOver) && a.ueber.isValid() ? a.ueber
                                                                                    : QColor();
    if (grund.isValid()) {
        // No corners where two do not fit along a side.
        const double radius = 2 * a.radius > form.width() || 2 * a.radius > form.height() ? 0 : a.radius;
        stil::flaecheMalen(&p, QRectF(form), radius, grund, Qt::transparent, 0);
    }
    if (a.linie > 0 && gewaehlt && a.linieGewaehlt.isValid())
        p.fillRect(QRect(form.left(), form.bottom() - a.linie + 1, form.width(), a.linie),
                   stil::achtBit(a.linieGewaehlt));
    p.save();
    if (gewaehlt && a.gewaehltFett) {
        QFont fett = p.font();
        fett.setWeight(QFont::Bold);
        p.setFont(fett);
    }
    o.rect = form.adjusted(a.seite, a.oben, -a.seite, -(a.oben + a.linie));
    const QColor text = gewaehlt && a.textGewaehlt.isValid() ? a.textGewaehlt : a.text;
    if (text.isValid())
        for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            o.palette.setColor(g, QPalette::WindowText, stil::achtBit(text));
    // The focus shows as the ring alone: the common label draws no frame of its own.
    const bool fokus = o.state & QStyle::State_HasFocus;
    o.state &= ~QStyle::State_HasFocus;
    beschriftung().drawControl(QStyle::CE_TabBarTabLabel, &o, &p, this);
    p.restore();
    if (fokus)
        Fokusring::malenWennSichtbar(p, QRectF(form), a.radius, this);
}

} // namespace norvana
