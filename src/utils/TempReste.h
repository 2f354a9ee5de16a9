#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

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

// What a clean-up of partial files did.
struct TeilErgebnis
{
    int entfernt = 0;
    // The paths done with: removed, gone already, or no longer a partial file of ours.
    QStringList erledigt;
};

// Removes, of the partial files that saves of the program began (pfade, full paths: a crash
// kept them from being renamed), every one that is still a regular file (no link) named
// "….teil", owned by besitzer and last changed before aelterAls. Files younger than that stay
// listed; nothing else in their folders is looked at.
TeilErgebnis teileAufraeumen(const QStringList& pfade, const QDateTime& aelterAls, uint besitzer);

} // namespace TempReste

} // namespace norvana
