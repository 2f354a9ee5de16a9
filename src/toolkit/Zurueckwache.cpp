#include "toolkit/Zurueckwache.h"

#include "toolkit/Navigator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace norvana {

Zurueckwache::Zurueckwache(QWidget* route, std::function<bool()> gesperrt)
    : QObject(route), m_route(route), m_gesperrt(std::move(gesperrt))
{
    route->installEventFilter(this);
}

bool Zurueckwache::gesperrtFuer(const QWidget* w)
{
    // The guard of the route w is on: the nearest one below the navigator.
    for (const QWidget* x = w; x && !qobject_cast<const Navigator*>(x); x = x->parentWidget())
        if (const auto* wache = x->findChild<Zurueckwache*>(QString(), Qt::FindDirectChildrenOnly))
            return wache->gesperrt();
    return false;
}

bool Zurueckwache::zurueck(const QWidget* w)
{
    return !gesperrtFuer(w) && Navigator::schliessen(w);
}

bool Zurueckwache::eventFilter(QObject* o, QEvent* e)
{
    if (o != m_route)
        return false;
    bool zurueckGewollt = false;
    if (e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        zurueckGewollt = taste == Qt::Key_Escape || taste == Qt::Key_Back;
    } else if (e->type() == QEvent::MouseButtonPress) {
        zurueckGewollt = static_cast<QMouseEvent*>(e)->button() == Qt::BackButton;
    }
    if (!zurueckGewollt)
        return false;
    e->accept();
    zurueck(m_route);
    return true;
}

} // namespace norvana
