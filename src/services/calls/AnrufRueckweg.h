#pragma once

#include <functional>
#include <memory>

namespace norvana {

// The way back to the running call's screen (in Dienste). The dashboard sets
// it each time it opens the call screen; it stays set after the call ends.
class AnrufRueckweg
{
public:
    static std::unique_ptr<AnrufRueckweg> standard();

    // Null forgets the way back.
    void setzen(std::function<void()> schirmOeffnen) { m_schirmOeffnen = std::move(schirmOeffnen); }
    bool vorhanden() const { return bool(m_schirmOeffnen); }
    // Runs the way back; nothing without one.
    void zurueck() const
    {
        if (m_schirmOeffnen)
            m_schirmOeffnen();
    }

private:
    std::function<void()> m_schirmOeffnen;
};

} // namespace norvana
