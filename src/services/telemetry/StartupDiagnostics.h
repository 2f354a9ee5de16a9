#pragma once

#include "basis/Startprotokoll.h"
#include "utils/Fehler.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"
#include "utils/Ziellinie.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QFile>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

// Opens the start-up log with the run's facts and runs the start-up steps
// under time budgets; the recording itself is Startprotokoll's.
class StartupDiagnostics : public Startprotokoll
{
public:
    static void init();

    // Runs one timed step: completes with the action's result, or nullopt after
    // a failure or time-out; never throws. A timed-out action keeps running.
    template <typename T>
    static QCoro::Task<std::optional<T>> stepWithTimeout(QString name, std::chrono::milliseconds budget,
                                                         std::function<QCoro::Task<T>()> action);
    // The same for actions without a result; true when the step completed.
    static QCoro::Task<bool> stepWithTimeout(QString name, std::chrono::milliseconds budget,
                                             std::function<QCoro::Task<>()> action);

    // The start-up log upload; filled in with the encrypted upload.
    static QCoro::Task<> uploadToServer(QString appVersion, QString deviceId);

    // Whether the named step has started and not yet ended (done, failed or out of time).
    static bool schrittLaeuft(const QString& name) { return s_laufend.contains(name); }
    // Completes once the named step has ended; at once when it is not running. What needs one
    // step's outcome waits here, so the start itself does not have to.
    static QCoro::Task<> schrittAbwarten(QString name);
    // The step that reads or registers the device's key.
    static QString geraeteSchritt() { return QStringLiteral("ApiService.initialize"); }
    // Completes once that step has ended (done, failed or out of time); at once when it is not
    // running. The automatic sign-in waits here: it needs the device's key.
    static QCoro::Task<> geraeteSchrittAbwarten();

    // Tests: forget the file, every line and the running steps (whoever waits for one goes on).
    static void zuruecksetzen();

private:
    static void schrittBeginn(const QString& name, std::chrono::milliseconds budget);
    static void schrittFertig(const QString& name, qint64 ms);
    static void schrittFehler(const QString& name, qint64 ms, std::exception_ptr fehler);
    static void schrittEnde(const QString& name);

    static inline QHash<QString, std::shared_ptr<detail::Ziellinie>> s_laufend;
};

template <typename T>
QCoro::Task<std::optional<T>> StartupDiagnostics::stepWithTimeout(QString name, std::chrono::milliseconds budget,
                                                                  std::function<QCoro::Task<T>()> action)
{
    struct Zustand {
        detail::Ziellinie ziel;
        bool fertig = false;
        std::optional<T> wert;
        std::exception_ptr fehler;
    };
    schrittBeginn(name, budget);
    Stoppuhr uhr;
    auto zustand = std::make_shared<Zustand>();

    // Runs detached so that a timed-out action goes on in the background.
    [](std::shared_ptr<Zustand> z, std::function<QCoro::Task<T>()> a) -> QCoro::Task<> {
        try {
            auto aufgabe = a();
            z->wert = co_await aufgabe;
        } catch (...) {
            z->fehler = std::current_exception();
        }
        z->fertig = true;
        emit z->ziel.erreicht();
    }(zustand, std::move(action));

    bool zeitAus = false;
    if (!zustand->fertig) {
        Zeitgeber budgetTimer;
        budgetTimer.setEinmalig(true);
        // A system timer may fire a little early: the budget ends when the
        // same clock that times the step says so.
        QObject::connect(&budgetTimer, &Zeitgeber::timeout, &zustand->ziel,
                         [&zeitAus, &budgetTimer, &uhr, budget, z = zustand.get()] {
                             const qint64 rest = budget.count() - uhr.ms();
                             if (rest > 0) {
                                 budgetTimer.start(rest);
                                 return;
                             }
                             zeitAus = true;
                             emit z->ziel.erreicht();
                         });
        budgetTimer.start(budget.count());
        auto aufgabe = qCoro(&zustand->ziel, &detail::Ziellinie::erreicht);
        co_await aufgabe;
    }
    const qint64 ms = uhr.ms();
    if (zeitAus && !zustand->fertig) {
        schrittFehler(name, ms,
                      std::make_exception_ptr(ZeitUeberschreitung(
                          QStringLiteral("TimeoutException after %1: Future not completed").arg(dauerText(budget)))));
        co_return std::nullopt;
    }
    if (zustand->fehler) {
        schrittFehler(name, ms, zustand->fehler);
        co_return std::nullopt;
    }
    schrittFertig(name, ms);
    co_return std::move(zustand->wert);
}

} // namespace norvana
