#include "widgets/calls/AnrufOverlay.h"
#include "toolkit/Navigator.h"

namespace norvana {

Navigator* AnrufOverlay::navigatorKey()
{
    return Navigator::global();
}

namespace {
bool s_aktiviert = false;
}

void AnrufOverlay::aktivieren()
{
    s_aktiviert = true;
}

bool AnrufOverlay::aktiviert()
{
    return s_aktiviert;
}

} // namespace norvana
