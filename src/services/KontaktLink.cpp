#include "services/KontaktLink.h"

namespace norvana {

std::unique_ptr<KontaktLink> KontaktLink::standard()
{
    return std::unique_ptr<KontaktLink>(new KontaktLink);
}

void KontaktLink::starten()
{
    // filled in with the registration wizard's link handling
}

} // namespace norvana
