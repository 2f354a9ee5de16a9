#include "toolkit/ZiehenZumNeuladen.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>

namespace norvana {

ZiehenZumNeuladen::ZiehenZumNeuladen(QAbstractScrollArea* flaeche)
    : QObject(flaeche), m_flaeche(flaeche), m_viewport(flaeche->viewport())
{
    m_viewport->installEventFilter(this);
}

bool ZiehenZumNeuladen::eventFilter(QObject* o, QEvent* e)
{
    if (o != m_viewport)
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        const QScrollBar* leiste = m_flaeche->verticalScrollBar();
        m_aktiv = m->button() == Qt::LeftButton && leiste->value() == leiste->minimum();
        m_gezogen = false;
        m_start = m->position();
        return false;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m_aktiv && m->position().y() - m_start.y() >= schwelle)
            m_gezogen = true;
        return m_gezogen;
    }
    case QEvent::MouseButtonRelease: {
        const bool gezogen = m_aktiv && m_gezogen;
        m_aktiv = false;
        m_gezogen = false;
        if (!gezogen)
            return false;
        emit neuladen();
        return true;
    }
    default:
        return false;
    }
}

} // namespace norvana
