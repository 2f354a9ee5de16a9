#include "toolkit/Schriftvorlauf.h"
#include "toolkit/MaterialIcons.h"

#include <QFontDatabase>

namespace norvana {

void schriftenVorbereiten()
{
    // Laying the language names out here too, to find their scripts' fallback faces early,
    // gained nothing measurable and left the worker's font engines in memory.
    QFontDatabase::families();
    // The icons' font is read into the database once it is filled.
    MaterialIcons::laden();
}

} // namespace norvana
