#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace norvana {

// Every file written for the member gets a safe name, never replaces an
// existing entry and appears under its final name only when complete.
// Saving through the downloads folder or the save dialog: services/DateiAblegen.h.

// A name the file system takes: forbidden and control characters (DEL and the
// zero-width space too) become "_",
// leading and trailing blanks and dots go, at most 120 UTF-16 units with a
// short extension kept; a Windows device name (CON, NUL, COM1 ...) before the
// first dot gets a leading "_"; a lone half of a surrogate pair becomes "_" too;
// nothing left gives ersatz.
QString sichererDateiname(const QString& name, const QString& ersatz = QStringLiteral("download"));

// The name itself when belegt says it is free, else the first free of
// stem(1).ext, stem(2).ext ... (the extension from the last dot, unless that
// dot comes first).
QString freierDateiname(const QString& name, const std::function<bool(const QString&)>& belegt);

// Whether anything (file, folder or link, even a broken one) has this name in the folder.
bool belegtIn(const QString& ordner, const QString& name);

// Told of a save's ".teil" file (its full path) before it is made and once it
// is renamed or gone, so that a start after a crash removes only the partial
// files the program itself began (services/TeilListe.h).
class TeilVermerk
{
public:
    virtual ~TeilVermerk() = default;
    virtual void begonnen(const QString& pfad) = 0;
    virtual void beendet(const QString& pfad) = 0;
};

// Writes the bytes into the existing folder under the first free variant of
// the safe name: first into a free ".teil" file of its own, then renamed
// without replacing anything. The final path (native separators). Throws
// Fehler and removes the ".teil" file when writing or renaming fails.
QString inOrdnerAblegen(const QString& ordner, const QString& name, const QByteArray& bytes,
                        TeilVermerk* vermerk = nullptr);

} // namespace norvana
