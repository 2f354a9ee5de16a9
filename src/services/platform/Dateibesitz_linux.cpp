#include "services/platform/Dateibesitz.h"

#include <unistd.h>

namespace norvana {

uint eigenerDateibesitzer()
{
    // New files belong to the effective user.
    return uint(geteuid());
}

} // namespace norvana
