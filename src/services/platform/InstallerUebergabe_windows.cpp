#include "services/platform/InstallerUebergabe.h"
#include "utils/Fehler.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace norvana {

namespace {

class WindowsInstallation final : public InstallerUebergabe
{
public:
    QString downloadOrdner() override
    {
        const QString ordner = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        if (ordner.isEmpty() || !QDir(ordner).exists())
            throw Fehler(QStringLiteral("No temporary folder"));
        return QDir::toNativeSeparators(ordner);
    }
    QString systemTempOrdner() override { return QDir::toNativeSeparators(QDir::tempPath()); }
    bool kannInstallieren() const override { return true; }
    void starten(const QString& installer, const QStringList& argumente) override
    {
        // CreateProcess on the installer itself: the arguments are quoted by
        // Qt's rules and never pass through cmd.exe.
        QProcess prozess;
        prozess.setProgram(installer);
        prozess.setArguments(argumente);
        prozess.setWorkingDirectory(QFileInfo(installer).absolutePath());
        qint64 pid = 0;
        if (!prozess.startDetached(&pid))
            throw Fehler(prozess.errorString());
    }
};

} // namespace

std::unique_ptr<InstallerUebergabe> InstallerUebergabe::standard()
{
    return std::make_unique<WindowsInstallation>();
}

} // namespace norvana
