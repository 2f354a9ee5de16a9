#pragma once

#include <QVariant>
#include <coroutine>
#include <optional>
#include <type_traits>

namespace norvana {

// The result of one route, awaited by whoever pushed it. Completed once (by
// pop, removal or the route's end); the waiting coroutine resumes from the
// event loop, never inside the call that closed the route.
class RoutenErgebnis
{
public:
    RoutenErgebnis() = default;
    RoutenErgebnis(const RoutenErgebnis&) = delete;
    RoutenErgebnis& operator=(const RoutenErgebnis&) = delete;

    void abschliessen(const QVariant& wert);
    bool fertig() const { return m_fertig; }

    // What co_await uses (the awaitable is copied around; the result is not).
    struct Warter
    {
        RoutenErgebnis* e;
        bool await_ready() const noexcept { return e->m_fertig; }
        void await_suspend(std::coroutine_handle<> h) { e->m_wartend = h; }
        QVariant await_resume() const { return e->m_wert; }
    };
    Warter warter() { return {this}; }

    // The value as T; none when there was no result or it is of another kind.
    template <typename T>
    static std::optional<T> alsWert(const QVariant& v)
    {
        if (!v.isValid())
            return std::nullopt;
        if constexpr (std::is_same_v<T, QVariant>) {
            return v;
        } else {
            // Strict: a result of another type is no result (no silent conversions).
            if (v.metaType() == QMetaType::fromType<T>())
                return v.value<T>();
            return std::nullopt;
        }
    }

private:
    bool m_fertig = false;
    QVariant m_wert;
    std::coroutine_handle<> m_wartend;
};

} // namespace norvana
