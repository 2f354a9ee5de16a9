#pragma once

#include "utils/Zeitgeber.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>
#include <memory>
#include <optional>

namespace norvana {

namespace detail {
class FristZiel : public QObject
{
    Q_OBJECT
signals:
    void erreicht();
};
} // namespace detail

// Waits for a task at most ms on the program clock. nullopt when the time ran
// out first; the task then goes on and its result is dropped. An error of the
// task in time is raised.
template <typename T>
QCoro::Task<std::optional<T>> mitFrist(QCoro::Task<T> aufgabe, qint64 ms)
{
    struct Zustand {
        detail::FristZiel ziel;
        bool fertig = false;
        bool abgelaufen = false;
        std::optional<T> wert;
        std::exception_ptr fehler;
    };
    auto zustand = std::make_shared<Zustand>();
    [](std::shared_ptr<Zustand> z, QCoro::Task<T> a) -> QCoro::Task<> {
        try {
            z->wert.emplace(co_await a);
        } catch (...) {
            z->fehler = std::current_exception();
        }
        z->fertig = true;
        emit z->ziel.erreicht();
    }(zustand, std::move(aufgabe));

    if (!zustand->fertig) {
        // On the heap: the wait may end inside the timer's own signal.
        auto* uhr = new Zeitgeber;
        uhr->setEinmalig(true);
        QObject::connect(uhr, &Zeitgeber::timeout, &zustand->ziel, [z = zustand.get()] {
            z->abgelaufen = true;
            emit z->ziel.erreicht();
        });
        uhr->start(ms);
        auto signal = qCoro(&zustand->ziel, &detail::FristZiel::erreicht);
        co_await signal;
        uhr->stop();
        uhr->deleteLater();
    }
    if (!zustand->fertig)
        co_return std::nullopt;
    if (zustand->fehler)
        std::rethrow_exception(zustand->fehler);
    co_return std::move(zustand->wert);
}

} // namespace norvana
