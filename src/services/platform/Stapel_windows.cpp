#include "services/platform/Stapel.h"

namespace norvana {

QStringList aktuellerStapel(int)
{
    // No symbol reader is linked on Windows; reports go without a stack.
    return {};
}

} // namespace norvana
