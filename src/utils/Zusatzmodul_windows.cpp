#include "utils/Zusatzmodul.h"

#include <QCoreApplication>

namespace norvana {

// Windows links the modules' parts into the program (NORVANA_MODULE_DIREKT): nothing is loaded.
QStringList Zusatzmodul::ordner()
{
    return {QCoreApplication::applicationDirPath()};
}

QString Zusatzmodul::datei(const QString&)
{
    return {};
}

void* Zusatzmodul::funktion(const QString& modul, const char*, QString* grund, Bindung)
{
    if (grund)
        *grund = QStringLiteral("no module loading on this system: ") + modul;
    return nullptr;
}

} // namespace norvana
