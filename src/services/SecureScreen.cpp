#include "services/SecureScreen.h"

namespace norvana {

bool SecureScreen::setSecure(bool schuetzen)
{
    return !schuetzen;
}

} // namespace norvana
