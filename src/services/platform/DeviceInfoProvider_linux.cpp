#include "services/platform/DeviceInfoProvider.h"
#include "utils/Fehler.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace norvana {

namespace {

// The host's own identity: host name, /etc/machine-id, the account, the kernel
// version as major.minor.build under the name "Linux" and the distribution's
// name; the server's fields keep their shape but say what this machine runs.
class LinuxGeraeteInfo final : public DeviceInfoProvider
{
public:
    Geraet lesen() override
    {
        Geraet g;
        g.computerName = QSysInfo::machineHostName();
        if (g.computerName.isEmpty())
            throw Fehler(QStringLiteral("host name unavailable"));
        for (const char* pfad : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            QFile f(QString::fromLatin1(pfad));
            if (f.open(QIODevice::ReadOnly)) {
                g.machineId = QString::fromLatin1(f.readAll()).trimmed();
                if (!g.machineId.isEmpty())
                    break;
            }
        }
        if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
            g.userName = QString::fromLocal8Bit(pw->pw_name);
        else
            g.userName = qEnvironmentVariable("USER");
        if (g.userName.isEmpty())
            throw Fehler(QStringLiteral("user name unavailable"));
        const auto teile = QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"))
                               .match(QSysInfo::kernelVersion());
        if (teile.hasMatch()) {
            g.osMajor = teile.captured(1).toInt();
            g.osMinor = teile.captured(2).toInt();
            g.osBuild = teile.captured(3).toInt();
        }
        g.productName = QSysInfo::prettyProductName();
        g.systemName = QStringLiteral("Linux");
        return g;
    }

    double textSkalierung() override { return 1.0; }
};

} // namespace

std::unique_ptr<DeviceInfoProvider> DeviceInfoProvider::standard()
{
    return std::make_unique<LinuxGeraeteInfo>();
}

} // namespace norvana
