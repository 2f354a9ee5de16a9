#include "services/platform/InstallerUebergabe.h"
#include "utils/Fehler.h"

#include <QDir>
#include <QStandardPaths>

namespace norvana {

namespace {

// The installer is a Windows program; this system updates through its package manager.
class KeineInstallation final : public InstallerUebergabe
{
public:
    QString downloadOrdner() override
    {
        const QString ordner = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        if (ordner.isEmpty() || !QDir(ordner).exists())
            throw Fehler(QStringLiteral("No temporary folder"));
        return ordner;
    }
    QString systemTempOrdner() override { return QDir::tempPath(); }
    bool kannInstallieren() const override { return false; }
    void starten(const QString&, const QStringList&) override
    {
        throw Fehler(QStringLiteral("This system cannot run the Windows installer"));
    }
};

} // namespace

std::unique_ptr<InstallerUebergabe> InstallerUebergabe::standard()
{
    return std::make_unique<KeineInstallation>();
}

} // namespace norvana
