#include "services/KontaktLink.h"

namespace norvana {

KontaktLink& KontaktLink::instance()
{
    static KontaktLink dienst;
    return dienst;
}

void KontaktLink::starten()
{
    // filled in with the registration wizard's link handling
}

} // namespace norvana
