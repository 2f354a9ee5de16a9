#pragma once

#include <string>

namespace norvana {

// What the command line asks for before anything is set up: such a request is answered
// without the application object, so it needs no display and takes no single-instance lock.
class Startargumente
{
public:
    // Any argument that is exactly "--version" (links never are).
    static bool fragtNachVersion(int argc, const char* const* argv);
    // The program's name and version, one line.
    static std::string versionsZeile();
};

} // namespace norvana
