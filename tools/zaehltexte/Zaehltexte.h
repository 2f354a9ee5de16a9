#pragma once

#include <QList>
#include <QString>

namespace norvana::zaehltexte {

// Counts that reach every plural form of the 28 languages' rules at least once.
inline const QList<int> kZahlen = {0, 1, 2, 3, 5, 11, 21, 101};

// Every message of one language that carries a number, as the member reads it
// at each of kZahlen: plural messages with the form each count takes, other
// messages with every int parameter set to the count. Text parameters stand
// as ‹p0›. verzeichnis holds keys.json and texts/<code>.json. Empty with
// fehler set when a file cannot be read.
QString bericht(const QString& verzeichnis, const QString& sprache, QString* fehler = nullptr);

} // namespace norvana::zaehltexte
