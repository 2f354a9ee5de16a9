#pragma once

#include <QCoroTask>

namespace norvana {

// Keeps the main window in front while a call rings on the desktop; it lives
// beside the window manager's implementation. The call service switches it on
// every state change; window-manager failures are logged and never reach the
// caller.
class AnrufDesktop
{
public:
    // Always-on-top once, then show and focus every time.
    static QCoro::Task<> klingelnAn();
    // Releases always-on-top when this class set it; never hides or moves the window.
    static QCoro::Task<> klingelnAus();

    static bool obenGehalten();
    // Tests: forget what an earlier test set.
    static void zuruecksetzen();
};

} // namespace norvana
