#pragma once

#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

namespace norvana {

// The pending result of one request that several callers await; the one who
// started it hands the result over with beenden().
template <typename T>
class GeteiltesErgebnis
{
public:
    void beenden(T wert)
    {
        m_wert = std::move(wert);
        m_fertig = true;
        const auto alle = std::move(m_wartende);
        m_wartende.clear();
        for (auto h : alle)
            h.resume();
    }

    struct Warten
    {
        std::shared_ptr<GeteiltesErgebnis> z;
        bool await_ready() const noexcept { return z->m_fertig; }
        void await_suspend(std::coroutine_handle<> h) { z->m_wartende.push_back(h); }
        T await_resume() const { return z->m_wert; }
    };

private:
    bool m_fertig = false;
    T m_wert{};
    std::vector<std::coroutine_handle<>> m_wartende;
};

} // namespace norvana
