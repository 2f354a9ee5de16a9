#include "toolkit/RoutenErgebnis.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace norvana {

void RoutenErgebnis::abschliessen(const QVariant& wert)
{
    if (m_fertig)
        return;
    m_fertig = true;
    m_wert = wert;
    if (!m_wartend)
        return;
    auto h = m_wartend;
    m_wartend = {};
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [h] { h.resume(); }, Qt::QueuedConnection);
}

} // namespace norvana
