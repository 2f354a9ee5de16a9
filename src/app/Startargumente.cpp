#include "app/Startargumente.h"

#include <norvana/BuildSettings.h>

#include <string_view>

namespace norvana {

bool Startargumente::fragtNachVersion(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::string_view(argv[i]) == "--version")
            return true;
    }
    return false;
}

std::string Startargumente::versionsZeile()
{
    // Appended in place: GCC 12 at -O2 takes the inlined literal-plus-string for an access out
    // of bounds (-Warray-bounds) when it sees more of the unit.
    std::string zeile = "norvana_mitglieder ";
    zeile += build::appVersion;
    zeile += '\n';
    return zeile;
}

} // namespace norvana
