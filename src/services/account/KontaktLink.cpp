#include "services/account/KontaktLink.h"

namespace norvana {

std::unique_ptr<KontaktLink> KontaktLink::standard()
{
    return std::make_unique<KontaktLink>();
}

void KontaktLink::starten()
{
    // filled in with the registration wizard's link handling
}

} // namespace norvana
