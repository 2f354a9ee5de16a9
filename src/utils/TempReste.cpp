#include "utils/TempReste.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <optional>

namespace norvana::TempReste {

namespace {

// The owner of what this process makes, without a platform call.
std::optional<uint> eigenerBesitzer(const QString& basis)
{
    QTemporaryFile probe(QDir(basis).filePath(QStringLiteral("norvana-besitz-XXXXXX")));
    if (!probe.open())
        return std::nullopt;
    return QFileInfo(probe.fileName()).ownerId();
}

} // namespace

int aufraeumen(const QString& basis, const QDateTime& aelterAls)
{
    if (basis.isEmpty() || !QFileInfo(basis).isDir())
        return 0;
    const std::optional<uint> ich = eigenerBesitzer(basis);
    if (!ich)
        return 0;
    static const QRegularExpression muster(
        QStringLiteral("^norvana-(fotos|befreiung|anhaenge|chat|pdf-ansicht)-[A-Za-z0-9]{6}$"));
    int weg = 0;
    const QFileInfoList eintraege =
        QDir(basis).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : eintraege) {
        if (!muster.match(e.fileName()).hasMatch() || e.isSymLink() || !e.isDir())
            continue;
        if (e.ownerId() != *ich || e.lastModified() >= aelterAls)
            continue;
        if (QDir(e.absoluteFilePath()).removeRecursively())
            ++weg;
    }
    return weg;
}

TeilErgebnis teileAufraeumen(const QStringList& pfade, const QDateTime& aelterAls, uint besitzer)
{
    TeilErgebnis ergebnis;
    for (const QString& pfad : pfade) {
        const QFileInfo e(pfad);
        // A file younger than the start may still be written; it stays listed.
        const bool unsere = e.isAbsolute() && e.fileName().size() > 5 && e.fileName().endsWith(QLatin1String(".teil"))
                            && !e.isSymLink() && e.isFile() && e.ownerId() == besitzer;
        if (unsere && e.lastModified() >= aelterAls)
            continue;
        if (unsere) {
            if (!QFile::remove(pfad))
                continue;
            ++ergebnis.entfernt;
        }
        ergebnis.erledigt << pfad;
    }
    return ergebnis;
}

} // namespace norvana::TempReste
