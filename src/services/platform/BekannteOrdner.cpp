#include "services/platform/BekannteOrdner.h"

#include "services/platform/Plattform.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace norvana {

namespace {

// QStandardPaths reads the XDG user folders on Linux and the known folders on Windows.
class SystemOrdner final : public BekannteOrdner
{
public:
    QString downloads() const override { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }
    QString dokumente() const override { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
    QString bilder() const override { return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation); }
    QString temporaer() const override { return QStandardPaths::writableLocation(QStandardPaths::TempLocation); }
};

} // namespace

std::unique_ptr<BekannteOrdner> BekannteOrdner::standard()
{
    return std::make_unique<SystemOrdner>();
}

QString startordnerPfad(Startordner ordner)
{
    const BekannteOrdner& orte = Plattform::hole<BekannteOrdner>();
    QString pfad;
    switch (ordner) {
    case Startordner::bilder:
        pfad = orte.bilder();
        break;
    case Startordner::dokumente:
        pfad = orte.dokumente();
        break;
    case Startordner::downloads:
        pfad = orte.downloads();
        break;
    }
    // A system without that folder, or one not made yet: the nearest that exists.
    for (const QString& kandidat : {pfad, orte.dokumente(), QDir::homePath()})
        if (!kandidat.isEmpty() && QFileInfo(kandidat).isDir())
            return kandidat;
    return QString();
}

} // namespace norvana
