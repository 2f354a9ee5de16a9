#include "toolkit/NachErstemBild.h"

#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace norvana {

namespace {

class ErstesBildFilter final : public QObject
{
public:
    ErstesBildFilter(QWidget* widget, std::function<void()> tun) : QObject(widget), m_tun(std::move(tun))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || m_gesehen)
            return false;
        m_gesehen = true;
        o->removeEventFilter(this);
        // The children paint after their parent within the same frame and may queue work of
        // their own there: going round the queue twice puts this after all of it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        auto tun = std::move(m_tun);
                        deleteLater();
                        tun();
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> m_tun;
    bool m_gesehen = false;
};

} // namespace

void nachErstemBild(QWidget* widget, std::function<void()> tun)
{
    new ErstesBildFilter(widget, std::move(tun));
}

} // namespace norvana
