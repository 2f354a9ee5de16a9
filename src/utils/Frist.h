#pragma once

#include "utils/Zeitgeber.h"
#include "utils/Ziellinie.h"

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

// Ends with the sender's signal or after ms on the program clock, whichever comes
// first; the caller keeps the sender alive and looks at what it decided.
template <typename Sender, typename Signal>
QCoro::Task<> signalOderFrist(Sender* sender, Signal signal, qint64 ms)
{
    // On the heap: the wait ends inside the signal of one of them.
    auto* ziel = new detail::Ziellinie;
    auto* frist = new Zeitgeber(ziel);
    frist->setEinmalig(true);
    QObject::connect(frist, &Zeitgeber::timeout, ziel, &detail::Ziellinie::erreicht);
    QObject::connect(sender, signal, ziel, &detail::Ziellinie::erreicht);
    frist->start(ms);
    auto erreicht = qCoro(ziel, &detail::Ziellinie::erreicht);
    co_await erreicht;
    frist->stop();
    ziel->deleteLater();
}

// Waits for a task at most ms on the program clock. nullopt when the time ran
// out first; the task then goes on and its result is dropped. An error of the
// task in time is raised.
template <typename T>
QCoro::Task<std::optional<T>> mitFrist(QCoro::Task<T> aufgabe, qint64 ms)
{
    struct Zustand {
        detail::FristZiel ziel;
        bool fertig = false;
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
        auto warte = signalOderFrist(&zustand->ziel, &detail::FristZiel::erreicht, ms);
        co_await warte;
    }
    if (!zustand->fertig)
        co_return std::nullopt;
    if (zustand->fehler)
        std::rethrow_exception(zustand->fehler);
    co_return std::move(zustand->wert);
}

} // namespace norvana
