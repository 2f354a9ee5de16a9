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
};

} // namespace norvana
