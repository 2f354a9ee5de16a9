#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace norvana {

// Where a downloaded installer is kept and how it is handed the running
// program over to. Only the Windows build can install; elsewhere starten()
// refuses.
class InstallerUebergabe
{
public:
    virtual ~InstallerUebergabe() = default;

    // The application's temporary folder, which receives the installer.
    // Throws Fehler when there is none.
    virtual QString downloadOrdner() = 0;
    // The system's temporary folder (the installer writes its log there).
    virtual QString systemTempOrdner() = 0;
    // Whether this system can run the installer at all.
    virtual bool kannInstallieren() const = 0;
    // Starts the installer as a process detached from ours with exactly these
    // arguments, never through a command shell. Throws Fehler when it cannot
    // be started.
    virtual void starten(const QString& installer, const QStringList& argumente) = 0;

    static std::unique_ptr<InstallerUebergabe> standard();
};

} // namespace norvana
