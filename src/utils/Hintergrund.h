#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <optional>

namespace norvana {

// Runs arbeit once on a worker of the global pool and delivers its result on
// the caller's thread; what it throws is thrown there again. arbeit gets
// everything it needs as copies: it shares nothing with the caller.
template <typename T, typename F>
QCoro::Task<T> imHintergrund(F arbeit)
{
    struct Ausgang
    {
        std::optional<T> wert;
        std::exception_ptr fehler;
    };
    QFuture<Ausgang> lauf = QtConcurrent::run([arbeit = std::move(arbeit)]() mutable {
        Ausgang a;
        try {
            a.wert.emplace(arbeit());
        } catch (...) {
            a.fehler = std::current_exception();
        }
        return a;
    });
    Ausgang a = co_await lauf;
    if (a.fehler)
        std::rethrow_exception(a.fehler);
    co_return std::move(*a.wert);
}

} // namespace norvana
