#include "toolkit/NachErstemBild.h"
#include "utils/Zeitgeber.h"
#include "utils/Ziellinie.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace norvana {

namespace {

// After what the current event's handling queued: children paint after their parent within the
// same frame and may queue work of their own there, so going round the queue twice puts tun after
// all of it.
void nachDerRunde(QObject* kontext, std::function<void()> tun)
{
    QMetaObject::invokeMethod(
        kontext,
        [kontext, tun = std::move(tun)]() mutable {
            QMetaObject::invokeMethod(kontext, std::move(tun), Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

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
        nachDerRunde(this, [this] {
            auto tun = std::move(m_tun);
            deleteLater();
            tun();
        });
        return false;
    }

private:
    std::function<void()> m_tun;
    bool m_gesehen = false;
};

// Watches every object's events until a top-level window of the application paints, or until
// the bound has passed.
class Fensterbildwache final : public detail::Ziellinie
{
public:
    explicit Fensterbildwache(std::chrono::milliseconds hoechstens)
    {
        QCoreApplication::instance()->installEventFilter(this);
        m_frist.setEinmalig(true);
        connect(&m_frist, &Zeitgeber::timeout, this, &Fensterbildwache::fertig);
        m_frist.start(hoechstens.count());
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (m_gesehen || e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        const auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog))
            return false;
        m_gesehen = true;
        nachDerRunde(this, [this] { fertig(); });
        return false;
    }

private:
    void fertig()
    {
        if (m_fertig)
            return;
        m_fertig = true;
        QCoreApplication::instance()->removeEventFilter(this);
        m_frist.stop();
        emit erreicht();
    }

    Zeitgeber m_frist;
    bool m_gesehen = false;
    bool m_fertig = false;
};

} // namespace

QCoro::Task<> erstesFensterbild(std::chrono::milliseconds hoechstens)
{
    if (!QCoreApplication::instance())
        co_return;
    auto* wache = new Fensterbildwache(hoechstens);
    auto erreicht = qCoro(wache, &detail::Ziellinie::erreicht);
    co_await erreicht;
    // Only now: the signal reaches the waiting coroutine queued on the watch, and a wait that
    // deletes what is due for deletion (QTest::qWait, a nested loop) would drop it with the watch.
    wache->deleteLater();
}

void nachErstemBild(QWidget* widget, std::function<void()> tun)
{
    new ErstesBildFilter(widget, std::move(tun));
}

} // namespace norvana
