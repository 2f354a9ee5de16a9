#include "widgets/account/DialogEcken.h"

#include <QEvent>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

namespace norvana {

namespace {

class EckenWaechter : public QObject
{
public:
    EckenWaechter(QWidget* dialog, double radius) : QObject(dialog), m_dialog(dialog), m_radius(radius)
    {
        dialog->installEventFilter(this);
        if (dialog->parentWidget())
            dialog->parentWidget()->installEventFilter(this);
        anwenden();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((o == m_dialog || o == m_dialog->parentWidget())
            && (e->type() == QEvent::Resize || e->type() == QEvent::Move || e->type() == QEvent::ParentChange))
            anwenden();
        return QObject::eventFilter(o, e);
    }

private:
    void anwenden()
    {
        if (m_dialog->width() <= 0 || m_dialog->height() <= 0)
            return;
        // Full window (a narrow window): square corners.
        if (m_dialog->width() >= m_dialog->window()->width()) {
            m_dialog->clearMask();
            return;
        }
        // Round where it is seen: a dialog taller than its frame is cut at the frame's edge.
        QRect sichtbar = m_dialog->rect();
        if (QWidget* rahmen = m_dialog->parentWidget())
            sichtbar &= QRect(m_dialog->mapFrom(rahmen, QPoint(0, 0)), rahmen->size());
        if (sichtbar.isEmpty())
            return;
        QPainterPath pfad;
        pfad.addRoundedRect(QRectF(sichtbar), m_radius, m_radius);
        m_dialog->setMask(QRegion(pfad.toFillPolygon().toPolygon()));
    }

    QWidget* m_dialog;
    double m_radius;
};

} // namespace

void dialogEckenRunden(QWidget* dialog, double radius)
{
    if (dialog)
        new EckenWaechter(dialog, radius);
}

} // namespace norvana
