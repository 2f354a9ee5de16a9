#pragma once

#include <QDateTime>
#include <QString>

namespace norvana {

// The program's own temporary folders (photos of a sick note, exemption copies,
// attachments, chat files, PDF views) hold a member's health and papers. A crash
// or kill leaves them behind; the next start removes them.
namespace TempReste {

// Removes, in basis, every folder named norvana-fotos-, -befreiung-, -anhaenge-, -chat- or
// -pdf-ansicht- and the six letters or digits of QTemporaryDir,
// that this user owns, that is no link and that was last changed before aelterAls.
// Returns how many went.
int aufraeumen(const QString& basis, const QDateTime& aelterAls);

// Removes, in ordner (a folder the program saves into), every unfinished save of its own: a
// regular file (no link) named "….teil", that this user owns and that was last changed before
// aelterAls. Returns how many went.
int teileAufraeumen(const QString& ordner, const QDateTime& aelterAls);

} // namespace TempReste

} // namespace norvana
