#include "services/platform/Dateibesitz.h"

namespace norvana {

uint eigenerDateibesitzer()
{
    // Qt reports no owner id on Windows: QFileInfo::ownerId() is -2 for every file.
    return uint(-2);
}

} // namespace norvana
