#pragma once

#include <functional>

namespace norvana {

// The way back to the running call's screen. The dashboard registers it each
// time it opens the call screen; it stays registered after the call ends.
class AnrufRueckweg
{
public:
    static std::function<void()> schirmOeffnen;

    static bool vorhanden() { return bool(schirmOeffnen); }
    // Runs the registered way back; nothing without one.
    static void zurueck()
    {
        if (schirmOeffnen)
            schirmOeffnen();
    }
};

} // namespace norvana
