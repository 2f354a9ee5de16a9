#pragma once

#include <QString>

namespace norvana {

// A part of the program built as a shared object of its own (lib<name>.so) and
// loaded the first time it is needed, so that its libraries cost nothing at start-up.
class Zusatzmodul
{
public:
    // When the module's calls into its libraries are bound: all at loading (a module that does
    // not fit the program fails there, not in a call), or each at its first call (a module of
    // plain calls into system libraries, loaded at the start: binding all of them would cost
    // more than the start saves).
    enum class Bindung { sofort, beiBedarf };

    // The address of the C function in the module, or nullptr; grund then says why.
    // The module stays loaded for the rest of the process; its first loading sets the binding.
    static void* funktion(const QString& modul, const char* name, QString* grund = nullptr,
                          Bindung bindung = Bindung::sofort);

    // Folders searched in this order: the one of the program (or of the library
    // holding this code), then its installed module folder beside it; last the
    // bare file name (a module the program links, or one on its run path).
    static QStringList ordner();

    // The module's file in the first of ordner() that holds it, without loading it;
    // empty when none does.
    static QString datei(const QString& modul);
};

} // namespace norvana
