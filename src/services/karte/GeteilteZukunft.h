#pragma once

#include <QCoroTask>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace norvana {

// A result that many callers await and that stays there once it has come:
// a value or an error. Copies share one state; two copies are the same
// future exactly when they compare equal (caches remove an entry only when
// it is still theirs).
template <typename T>
class GeteilteZukunft
{
public:
    GeteilteZukunft() : m_z(std::make_shared<Zustand>()) {}

    bool fertig() const { return m_z->fertig; }

    void beenden(T wert)
    {
        m_z->wert.emplace(std::move(wert));
        aufwecken();
    }
    void scheitern(std::exception_ptr fehler)
    {
        m_z->fehler = std::move(fehler);
        aufwecken();
    }

    // Awaiting it gives the value, or raises the error again:
    //   auto warten = zukunft.warten(); T wert = co_await warten;
    struct Warten;
    Warten warten() const { return Warten{m_z}; }

    bool operator==(const GeteilteZukunft& andere) const { return m_z == andere.m_z; }

private:
    struct Zustand
    {
        bool fertig = false;
        std::optional<T> wert;
        std::exception_ptr fehler;
        std::vector<std::coroutine_handle<>> wartende;
    };

    void aufwecken()
    {
        const std::shared_ptr<Zustand> z = m_z;
        z->fertig = true;
        const auto alle = std::move(z->wartende);
        z->wartende.clear();
        for (auto h : alle)
            h.resume();
    }

    std::shared_ptr<Zustand> m_z;

public:
    struct Warten
    {
        std::shared_ptr<Zustand> z;
        bool await_ready() const noexcept { return z->fertig; }
        void await_suspend(std::coroutine_handle<> h) { z->wartende.push_back(h); }
        T await_resume() const
        {
            if (z->fehler)
                std::rethrow_exception(z->fehler);
            return *z->wert;
        }
    };
};

} // namespace norvana
