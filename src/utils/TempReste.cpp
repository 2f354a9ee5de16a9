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

int teileAufraeumen(const QString& ordner, const QDateTime& aelterAls)
{
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return 0;
    const std::optional<uint> ich = eigenerBesitzer(ordner);
    if (!ich)
        return 0;
    // "Brief.pdf.teil", "Brief.pdf(2).teil": a save's file before its rename.
    static const QRegularExpression muster(QStringLiteral("^.+\\.teil$"));
    int weg = 0;
    const QFileInfoList eintraege = QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& e : eintraege) {
        if (!muster.match(e.fileName()).hasMatch() || e.isSymLink() || !e.isFile())
            continue;
        if (e.ownerId() != *ich || e.lastModified() >= aelterAls)
            continue;
        if (QFile::remove(e.absoluteFilePath()))
            ++weg;
    }
    return weg;
}

} // namespace norvana::TempReste
