#include "toolkit/Schriftvorlauf.h"
#include "l10n/AppLanguage.h"
#include "toolkit/AppTheme.h"

#include <QFont>
#include <QFontDatabase>
#include <QTextLayout>

namespace norvana {

void schriftenVorbereiten()
{
    QFontDatabase::families();
    // The fallback faces of each script are looked up once per process and kept for every
    // thread; the font engines themselves stay with the thread that made them.
    QString namen;
    for (const AppLanguage& s : appLanguages())
        namen += s.nativeName + QLatin1Char(' ');
    QFont f;
    f.setFamilies(AppTheme::fuer(Brightness::light).fontFamilies());
    f.setPixelSize(14);
    QTextLayout zeile(namen, f);
    zeile.beginLayout();
    zeile.createLine();
    zeile.endLayout();
}

} // namespace norvana
