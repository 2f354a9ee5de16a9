#include "toolkit/Schriftvorlauf.h"
#include "toolkit/MaterialIcons.h"

#include <QFontDatabase>

namespace norvana {

void schriftenVorbereiten()
{
    // Laying the language names out here too, so that their scripts' fallback faces are found
    // early, takes the main thread about a twelfth of the first start's instructions but costs
    // the worker twice that in font engines of its own, which do not carry over: on two cores
    // shared with the display server the first frame came later, not sooner.
    QFontDatabase::families();
    // The icons' font is read into the database once it is filled.
    MaterialIcons::laden();
}

} // namespace norvana
