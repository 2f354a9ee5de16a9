#include "services/SicherClipboardBindung.h"

namespace norvana {

void SicherClipboardBindung::ensureInitialized()
{
    // filled in with the clipboard guard
}

} // namespace norvana
