#include "toolkit/FensterFolger.h"

#include <QEvent>
#include <QWidget>

namespace norvana {

FensterFolger::FensterFolger(QWidget* widget) : QObject(widget), m_widget(widget)
{
    widget->installEventFilter(this);
}

bool FensterFolger::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_widget && e->type() == QEvent::Show) {
        // The window can change while hidden (a route moved to another host).
        QWidget* fenster = m_widget->window();
        if (fenster != m_fenster) {
            if (m_fenster)
                m_fenster->removeEventFilter(this);
            m_fenster = fenster;
            if (fenster != m_widget)
                fenster->installEventFilter(this);
        }
        m_widget->updateGeometry();
    } else if (o == m_fenster && o != m_widget && e->type() == QEvent::Resize) {
        m_widget->updateGeometry();
    }
    return false;
}

} // namespace norvana
