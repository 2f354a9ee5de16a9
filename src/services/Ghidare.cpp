#include "services/Ghidare.h"

namespace norvana {

Ghidare& Ghidare::instanz()
{
    static Ghidare notifier;
    return notifier;
}

} // namespace norvana
