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
    return std::string("norvana_mitglieder ") + build::appVersion + '\n';
}

} // namespace norvana
