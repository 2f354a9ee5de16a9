#include "services/Dienste.h"

namespace norvana {

Verzeichnis& Dienste::verzeichnis()
{
    static Verzeichnis v;
    return v;
}

} // namespace norvana
