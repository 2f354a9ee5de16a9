#include "toolkit/Tippziel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace norvana {

bool Tippziel::druecken(QWidget* w, const QMouseEvent* e)
{
    if (!klickbar || e->button() != Qt::LeftButton)
        return false;
    gedrueckt = true;
    w->update();
    return true;
}

bool Tippziel::loslassen(QWidget* w, const QMouseEvent* e, bool& klick)
{
    klick = false;
    if (!klickbar || !gedrueckt)
        return false;
    gedrueckt = false;
    w->update();
    klick = w->rect().contains(e->position().toPoint());
    return true;
}

bool Tippziel::taste(const QKeyEvent* e) const
{
    return klickbar && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space);
}

} // namespace norvana
