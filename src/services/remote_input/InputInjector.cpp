#include "services/remote_input/InputInjector.h"

#include <QGuiApplication>
#include <QScreen>

namespace norvana {

QCoro::Task<void> NoopInputInjector::mouseMove(double, double) { co_return; }
QCoro::Task<void> NoopInputInjector::mouseButton(int, bool) { co_return; }
QCoro::Task<void> NoopInputInjector::mouseWheel(double, double) { co_return; }
QCoro::Task<void> NoopInputInjector::namedAction(QString) { co_return; }
QCoro::Task<void> NoopInputInjector::keyEvent(std::optional<QString>, bool, int) { co_return; }
QCoro::Task<void> NoopInputInjector::prepare() { co_return; }

namespace {

// A screen keeps its native top-left corner; only its size is scaled.
QRect nativ(const QScreen* s)
{
    const QRect g = s->geometry();
    return {g.topLeft(), (QSizeF(g.size()) * s->devicePixelRatio()).toSize()};
}

} // namespace

Zielbereich zielbereich(const QString& name, int index)
{
    if (!qGuiApp)
        return {};
    const QList<QScreen*> alle = QGuiApplication::screens();
    QScreen* primaer = QGuiApplication::primaryScreen();
    if (alle.isEmpty() || !primaer)
        return {};
    QScreen* gewaehlt = nullptr;
    for (QScreen* s : alle)
        if (!name.isEmpty() && s->name() == name)
            gewaehlt = s;
    if (!gewaehlt)
        gewaehlt = (index >= 0 && index < alle.size()) ? alle.at(index) : primaer;
    Zielbereich ziel;
    ziel.bildschirm = nativ(gewaehlt);
    for (const QScreen* s : alle)
        ziel.desktop |= nativ(s);
    ziel.primaer = gewaehlt == primaer;
    return ziel;
}

} // namespace norvana
