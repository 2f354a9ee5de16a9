#include "toolkit/Schriftvorlauf.h"
#include "l10n/AppLanguage.h"
#include "toolkit/AppTheme.h"
#include "toolkit/MaterialIcons.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

namespace norvana {

void schriftenVorbereiten()
{
    QFontDatabase::families();
    // The icons' font is read into the database once it is filled.
    MaterialIcons::laden();
    // The language names in the program's faces: the faces their scripts fall back to (Arabic)
    // are looked up here, and the font database keeps that answer for every thread. The first
    // start's list then draws them without searching the system's fonts (about a twelfth of
    // the instructions of that start's first frame). Only widths: no glyph is drawn.
    QFont f;
    f.setFamilies(AppTheme::fontFamilies());
    QString namen;
    for (const AppLanguage& s : appLanguages())
        namen += s.nativeName + QLatin1Char(' ');
    (void)QFontMetrics(f).horizontalAdvance(namen);
}

} // namespace norvana
