#include "widgets/termine/TerminUmbruch.h"

#include <QWidget>
#include <algorithm>

namespace norvana {

TerminUmbruch::TerminUmbruch(int abstand, int zeilenAbstand, QWidget* parent)
    : QLayout(parent), m_abstand(abstand), m_zeilenAbstand(zeilenAbstand)
{
    setContentsMargins(0, 0, 0, 0);
}

TerminUmbruch::~TerminUmbruch()
{
    while (QLayoutItem* i = takeAt(0))
        delete i;
}

QLayoutItem* TerminUmbruch::takeAt(int i)
{
    return i >= 0 && i < m_teile.size() ? m_teile.takeAt(i) : nullptr;
}

int TerminUmbruch::heightForWidth(int breite) const
{
    const QMargins m = contentsMargins();
    return legen(QRect(0, 0, breite - m.left() - m.right(), 0), false) + m.top() + m.bottom();
}

void TerminUmbruch::setGeometry(const QRect& r)
{
    QLayout::setGeometry(r);
    legen(r.marginsRemoved(contentsMargins()), true);
}

QSize TerminUmbruch::sizeHint() const
{
    // As wide as all parts in one line; the height follows the width given.
    int breite = 0;
    int hoehe = 0;
    for (QLayoutItem* i : m_teile) {
        if (i->isEmpty())
            continue;
        breite += (breite ? m_abstand : 0) + i->sizeHint().width();
        hoehe = std::max(hoehe, i->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return {breite + m.left() + m.right(), hoehe + m.top() + m.bottom()};
}

QSize TerminUmbruch::minimumSize() const
{
    QSize s;
    for (QLayoutItem* i : m_teile)
        if (!i->isEmpty())
            s = s.expandedTo(QSize(std::min(i->minimumSize().width(), 120), i->minimumSize().height()));
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int TerminUmbruch::legen(const QRect& r, bool setzen) const
{
    int x = r.x();
    int y = r.y();
    int zeile = 0;
    for (QLayoutItem* i : m_teile) {
        if (i->isEmpty())
            continue;
        // A part wider than the line gets the line, and the height that width needs.
        QSize s = i->sizeHint();
        if (s.width() > r.width()) {
            s.setWidth(std::max(r.width(), 1));
            if (i->hasHeightForWidth())
                s.setHeight(i->heightForWidth(s.width()));
        }
        if (x > r.x() && x + s.width() > r.right() + 1) {
            x = r.x();
            y += zeile + m_zeilenAbstand;
            zeile = 0;
        }
        if (setzen)
            i->setGeometry(QRect(QPoint(x, y), s));
        x += s.width() + m_abstand;
        zeile = std::max(zeile, s.height());
    }
    return y + zeile - r.y();
}

} // namespace norvana
