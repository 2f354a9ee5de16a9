#include "utils/FotoAblage.h"

#include "utils/Uhr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <memory>

namespace norvana {

namespace {

std::unique_ptr<QTemporaryDir>& ablage()
{
    static std::unique_ptr<QTemporaryDir> a;
    return a;
}

} // namespace

QString FotoAblage::ordner()
{
    std::unique_ptr<QTemporaryDir>& a = ablage();
    if (!a || !a->isValid() || !QFileInfo::exists(a->path())) {
        a = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/norvana-fotos-XXXXXX"));
        if (!a->isValid()) {
            a.reset();
            return {};
        }
        QFile::setPermissions(a->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return a->path();
}

std::optional<QString> FotoAblage::speichern(const QImage& bild, int qualitaet)
{
    const QString dir = ordner();
    if (dir.isEmpty() || bild.isNull())
        return std::nullopt;
    QString pfad = dir + QStringLiteral("/aufgabe-foto-%1.jpg").arg(Uhr::msSeitEpoch());
    for (int n = 1; QFileInfo::exists(pfad); ++n)
        pfad = dir + QStringLiteral("/aufgabe-foto-%1-%2.jpg").arg(Uhr::msSeitEpoch()).arg(n);
    QFile datei(pfad);
    // Owner-only before the first byte is written.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        return std::nullopt;
    QImageWriter schreiber(&datei, "jpeg");
    schreiber.setQuality(std::clamp(qualitaet, 0, 100));
    const bool ok = schreiber.write(bild) && datei.flush();
    datei.close();
    if (!ok) {
        QFile::remove(pfad);
        return std::nullopt;
    }
    return pfad;
}

void FotoAblage::entfernen(const QString& pfad)
{
    const std::unique_ptr<QTemporaryDir>& a = ablage();
    if (!a || pfad.isEmpty())
        return;
    const QFileInfo info(pfad);
    if (QDir(info.absolutePath()).canonicalPath() == QDir(a->path()).canonicalPath())
        QFile::remove(pfad);
}

void FotoAblage::leeren()
{
    const std::unique_ptr<QTemporaryDir>& a = ablage();
    if (!a || !a->isValid())
        return;
    QDir dir(a->path());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}

} // namespace norvana
