#include "widgets/calls/AnrufOverlay.h"
#include "toolkit/Navigator.h"

namespace norvana {

Navigator* AnrufOverlay::navigatorKey()
{
    return Navigator::global();
}

} // namespace norvana
