#pragma once

#include <QString>

namespace norvana {

// A part of the program built as a shared object of its own (lib<name>.so) and
// loaded the first time it is needed, so that its libraries cost nothing at start-up.
class Zusatzmodul
{
public:
    // The address of the C function in the module, or nullptr; grund then says why.
    // The module stays loaded for the rest of the process.
    static void* funktion(const QString& modul, const char* name, QString* grund = nullptr);

    // Folders searched in this order: the one of the program (or of the library
    // holding this code), then its installed module folder beside it; last the
    // bare file name (a module the program links, or one on its run path).
    static QStringList ordner();

    // The module's file in the first of ordner() that holds it, without loading it;
    // empty when none does.
    static QString datei(const QString& modul);
};

} // namespace norvana
