#pragma once

namespace norvana {

// Protection of the window content from screen capture. The desktop has none:
// lifting it always holds, asking for it never does; the system is not called.
class SecureScreen
{
public:
    SecureScreen() = delete;

    // Whether the requested state is in force.
    static bool setSecure(bool schuetzen);
};

} // namespace norvana
