#include "l10n/ToolkitTexte.h"

#include "l10n/AppLocalizations.h"

#include <cstring>

namespace norvana {

namespace {

using Text = QString (AppLocalizations::*)() const;

struct Eintrag {
    const char* quelle;
    Text text;
};

// Qt's source texts, with and without their mnemonic; the catalogue's texts carry none.
constexpr Eintrag kTexte[] = {
    {"OK", &AppLocalizations::qtOk},
    {"&Yes", &AppLocalizations::qtJa},
    {"&No", &AppLocalizations::qtNein},
    {"Cancel", &AppLocalizations::cancel},
    {"Close", &AppLocalizations::close},
    {"Open", &AppLocalizations::openFile},
    {"&Open", &AppLocalizations::openFile},
    {"Save", &AppLocalizations::save},
    {"&Save", &AppLocalizations::save},
    {"&Choose", &AppLocalizations::qtAuswaehlen},
    {"&Undo", &AppLocalizations::qtRueckgaengig},
    {"&Redo", &AppLocalizations::qtWiederherstellen},
    {"Cu&t", &AppLocalizations::qtAusschneiden},
    {"&Copy", &AppLocalizations::qtKopieren},
    {"&Paste", &AppLocalizations::qtEinfuegen},
    {"Delete", &AppLocalizations::qtLoeschen},
    {"&Delete", &AppLocalizations::qtLoeschen},
    {"Select All", &AppLocalizations::qtAllesAuswaehlen},
    {"Look in:", &AppLocalizations::qtSuchenIn},
    {"File &name:", &AppLocalizations::qtDateiname},
    {"Files of type:", &AppLocalizations::qtDateityp},
    {"Back", &AppLocalizations::qtZurueck},
    {"Forward", &AppLocalizations::qtVorwaerts},
    {"Parent Directory", &AppLocalizations::qtUebergeordnet},
    {"New Folder", &AppLocalizations::qtNeuerOrdner},
    {"&New Folder", &AppLocalizations::qtNeuerOrdner},
    {"Create New Folder", &AppLocalizations::qtOrdnerErstellen},
    {"List View", &AppLocalizations::qtListe},
    {"Detail View", &AppLocalizations::qtDetails},
    {"&Rename", &AppLocalizations::qtUmbenennen},
    {"Show &hidden files", &AppLocalizations::qtVersteckteZeigen},
    {"Recent Places", &AppLocalizations::qtZuletzt},
    {"Save As", &AppLocalizations::qtSpeichernUnter},
    {"All Files (*)", &AppLocalizations::qtAlleDateien},
    {"All files (*)", &AppLocalizations::qtAlleDateien},
    {"Name", &AppLocalizations::qtName},
    {"Size", &AppLocalizations::qtGroesse},
    {"Type", &AppLocalizations::qtTyp},
    {"Date Modified", &AppLocalizations::qtGeaendert},
    {"Directory:", &AppLocalizations::qtOrdner},
    {"Computer", &AppLocalizations::qtComputer},
    {"My Computer", &AppLocalizations::qtComputer},
};

// The contexts of the controls the program shows; other Qt texts stay as Qt has them.
constexpr const char* kKontexte[] = {"QPlatformTheme", "QDialogButtonBox", "QLineEdit", "QWidgetTextControl",
                                     "QFileDialog",    "QFileSystemModel"};

} // namespace

QString ToolkitTexte::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (!context || !sourceText)
        return {};
    const AppLocalizations* l10n = AppLocalizations::of();
    if (!l10n)
        return {};
    bool bekannt = false;
    for (const char* k : kKontexte)
        bekannt = bekannt || std::strcmp(k, context) == 0;
    if (!bekannt)
        return {};
    if (std::strcmp(sourceText, "%1 already exists.\nDo you want to replace it?") == 0)
        return l10n->qtErsetzen(QStringLiteral("%1"));
    for (const Eintrag& e : kTexte)
        if (std::strcmp(e.quelle, sourceText) == 0)
            return (l10n->*e.text)();
    return {};
}

} // namespace norvana
