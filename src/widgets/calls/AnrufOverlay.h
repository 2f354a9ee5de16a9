#pragma once

#include <QPointer>

namespace norvana {

class Navigator;

// Call overlay; owns the process's one root navigator key.
class AnrufOverlay
{
public:
    // The root navigator, through which services open screens without a screen.
    static Navigator* navigatorKey();
    // Once per process: the floating call card follows the call state. Until
    // calls are built there is no card, so it only remembers the request.
    static void aktivieren();
    static bool aktiviert();
};

} // namespace norvana
