#include "toolkit/UmbruchLayout.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace norvana {

UmbruchLayout::UmbruchLayout(const UmbruchArt& art, QWidget* parent) : QLayout(parent), m_art(art)
{
    setContentsMargins(0, 0, 0, 0);
}

UmbruchLayout::~UmbruchLayout()
{
    while (QLayoutItem* i = takeAt(0))
        delete i;
}

void UmbruchLayout::addItem(QLayoutItem* item)
{
    m_teile << item;
}

int UmbruchLayout::count() const
{
    return int(m_teile.size());
}

QLayoutItem* UmbruchLayout::itemAt(int i) const
{
    return m_teile.value(i);
}

QLayoutItem* UmbruchLayout::takeAt(int i)
{
    return i >= 0 && i < m_teile.size() ? m_teile.takeAt(i) : nullptr;
}

Qt::Orientations UmbruchLayout::expandingDirections() const
{
    return {};
}

bool UmbruchLayout::hasHeightForWidth() const
{
    return true;
}

int UmbruchLayout::heightForWidth(int breite) const
{
    const QMargins m = contentsMargins();
    return legen(QRect(0, 0, breite - m.left() - m.right(), 0), false) + m.top() + m.bottom();
}

void UmbruchLayout::setGeometry(const QRect& r)
{
    QLayout::setGeometry(r);
    legen(r.marginsRemoved(contentsMargins()), true);
}

QSize UmbruchLayout::sizeHint() const
{
    if (!m_art.eineZeile)
        return minimumSize();
    // As wide as all parts in one row; the height follows the width given.
    int breite = 0;
    int hoehe = 0;
    for (QLayoutItem* i : m_teile) {
        if (i->isEmpty())
            continue;
        breite += (breite ? m_art.abstand : 0) + i->sizeHint().width();
        hoehe = std::max(hoehe, i->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {breite + m.left() + m.right(), hoehe + m.top() + m.bottom()};
}

QSize UmbruchLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    if (m_art.breitesterTeil) {
        int breite = 0;
        for (QLayoutItem* i : m_teile)
            if (!i->isEmpty())
                breite = std::max(breite, i->sizeHint().width());
        breite += m.left() + m.right();
        return {breite, heightForWidth(breite)};
    }
    QSize s;
    for (QLayoutItem* i : m_teile)
        if (!i->isEmpty())
            s = s.expandedTo(
                QSize(std::min(i->minimumSize().width(), m_art.teilBreiteHoechstens), i->minimumSize().height()));
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int UmbruchLayout::legen(const QRect& r, bool setzen) const
{
    const bool rtl = m_art.spiegeln && parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
    const Qt::Alignment quer = m_art.ausrichtung & Qt::AlignHorizontal_Mask;
    const Qt::Alignment hoch = m_art.ausrichtung & Qt::AlignVertical_Mask;
    struct Teil
    {
        QLayoutItem* item;
        QSize groesse;
    };
    QList<Teil> zeile;
    int zeilenBreite = 0;
    int y = r.y();
    const auto abschliessen = [&] {
        if (zeile.isEmpty())
            return;
        int h = 0;
        for (const Teil& t : std::as_const(zeile))
            h = std::max(h, t.groesse.height());
        if (setzen) {
            int x = r.x();
            if (quer & Qt::AlignHCenter)
                x += (r.width() - zeilenBreite) / 2;
            else if (quer & Qt::AlignRight)
                x += r.width() - zeilenBreite;
            for (const Teil& t : std::as_const(zeile)) {
                int dy = 0;
                if (hoch & Qt::AlignVCenter)
                    dy = (h - t.groesse.height()) / 2;
                else if (hoch & Qt::AlignBottom)
                    dy = h - t.groesse.height();
                const QRect ort(QPoint(x, y + dy), t.groesse);
                t.item->setGeometry(rtl ? QStyle::visualRect(Qt::RightToLeft, r, ort) : ort);
                x += t.groesse.width() + m_art.abstand;
            }
        }
        y += h + m_art.zeilenAbstand;
        zeile.clear();
        zeilenBreite = 0;
    };
    for (QLayoutItem* i : m_teile) {
        if (i->isEmpty())
            continue;
        QSize s = i->sizeHint();
        if (m_art.einpassen && s.width() > r.width()) {
            s.setWidth(std::max(r.width(), 1));
            if (i->hasHeightForWidth())
                s.setHeight(i->heightForWidth(s.width()));
        }
        // A row holds at least one part.
        if (!zeile.isEmpty() && zeilenBreite + m_art.abstand + s.width() > r.width())
            abschliessen();
        zeilenBreite += (zeile.isEmpty() ? 0 : m_art.abstand) + s.width();
        zeile.append({i, s});
    }
    abschliessen();
    return y == r.y() ? 0 : y - m_art.zeilenAbstand - r.y();
}

} // namespace norvana
