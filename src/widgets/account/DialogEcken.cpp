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
        anwenden();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_dialog && e->type() == QEvent::Resize)
            anwenden();
        return QObject::eventFilter(o, e);
    }

private:
    void anwenden()
    {
        if (m_dialog->width() <= 0 || m_dialog->height() <= 0)
            return;
        QPainterPath pfad;
        pfad.addRoundedRect(QRectF(m_dialog->rect()), m_radius, m_radius);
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
