#pragma once

#include "FakeUhr.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>

namespace norvana::test {

namespace detail {
// NORVANA_TEST_ZEITFAKTOR stretches the limit for slower builds (the sanitizers run several times slower).
inline int zeitFaktor()
{
    bool ok = false;
    const int f = qEnvironmentVariableIntValue("NORVANA_TEST_ZEITFAKTOR", &ok);
    return ok && f > 1 ? f : 1;
}
} // namespace detail

// Real local I/O only: never a period under test.
inline const int echteGrenzeMs = 20000 * detail::zeitFaktor();

namespace detail {
template <typename T>
struct Ausgang {
    bool fertig = false;
    std::optional<T> wert;
    std::exception_ptr fehler;
};

inline void drehen(const std::function<bool()>& fertig, FakeUhr* uhr, qint64 schrittMs)
{
    QElapsedTimer echt;
    echt.start();
    while (!fertig() && echt.elapsed() < echteGrenzeMs) {
        if (uhr && schrittMs > 0)
            uhr->vorspulen(schrittMs);
        (void)QTest::qWaitFor(fertig, uhr && schrittMs > 0 ? 2 : 50);
    }
}
} // namespace detail

// A task started now whose end the test looks at later.
template <typename T>
class Laufend
{
public:
    explicit Laufend(QCoro::Task<T> task) : m_a(std::make_shared<detail::Ausgang<T>>())
    {
        [](std::shared_ptr<detail::Ausgang<T>> a, QCoro::Task<T> t) -> QCoro::Task<> {
            try {
                a->wert.emplace(co_await t);
            } catch (...) {
                a->fehler = std::current_exception();
            }
            a->fertig = true;
        }(m_a, std::move(task));
    }
    bool fertig() const { return m_a->fertig; }
    std::exception_ptr fehler() const { return m_a->fehler; }
    T& wert() { return *m_a->wert; }
    // Waits (real I/O only) until it has ended.
    bool abwarten()
    {
        auto a = m_a;
        return a->fertig || QTest::qWaitFor([a] { return a->fertig; }, echteGrenzeMs);
    }

private:
    std::shared_ptr<detail::Ausgang<T>> m_a;
};

// Runs a task to its end and returns its result or raises its error. Real I/O
// gets the event loop; with a fake clock and a step the clock moves on by that
// step between turns.
template <typename T>
T abwarten(QCoro::Task<T> task, FakeUhr* uhr = nullptr, qint64 schrittMs = 0)
{
    auto a = std::make_shared<detail::Ausgang<T>>();
    [](std::shared_ptr<detail::Ausgang<T>> a, QCoro::Task<T> t) -> QCoro::Task<> {
        try {
            a->wert.emplace(co_await t);
        } catch (...) {
            a->fehler = std::current_exception();
        }
        a->fertig = true;
    }(a, std::move(task));
    detail::drehen([a] { return a->fertig; }, uhr, schrittMs);
    if (!a->fertig)
        throw std::runtime_error("test: task did not finish");
    if (a->fehler)
        std::rethrow_exception(a->fehler);
    return std::move(*a->wert);
}

inline void abwarten(QCoro::Task<> task, FakeUhr* uhr = nullptr, qint64 schrittMs = 0)
{
    auto a = std::make_shared<detail::Ausgang<bool>>();
    [](std::shared_ptr<detail::Ausgang<bool>> a, QCoro::Task<> t) -> QCoro::Task<> {
        try {
            co_await t;
        } catch (...) {
            a->fehler = std::current_exception();
        }
        a->fertig = true;
    }(a, std::move(task));
    detail::drehen([a] { return a->fertig; }, uhr, schrittMs);
    if (!a->fertig)
        throw std::runtime_error("test: task did not finish");
    if (a->fehler)
        std::rethrow_exception(a->fehler);
}

// The error a task ends with (nullptr when it succeeds).
template <typename T>
std::exception_ptr fehlerVon(QCoro::Task<T> task, FakeUhr* uhr = nullptr, qint64 schrittMs = 0)
{
    try {
        abwarten(std::move(task), uhr, schrittMs);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Waits for a condition that real I/O makes true.
inline bool bisWahr(const std::function<bool()>& bedingung)
{
    return QTest::qWaitFor(bedingung, echteGrenzeMs);
}

// Until the event loop has run what was queued before this call (posted
// calls and zero-delay timers run in the order they were queued).
inline bool warteschlangeAbarbeiten()
{
    auto fertig = std::make_shared<bool>(false);
    QTimer::singleShot(0, [fertig] { *fertig = true; });
    return QTest::qWaitFor([fertig] { return *fertig; }, echteGrenzeMs);
}

// A task without a value as one with a value, for Laufend: true once it has ended.
inline QCoro::Task<bool> bisZumEnde(QCoro::Task<> t)
{
    co_await t;
    co_return true;
}

} // namespace norvana::test
