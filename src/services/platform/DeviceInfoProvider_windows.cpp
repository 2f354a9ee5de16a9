#include "services/platform/DeviceInfoProvider.h"
#include "services/platform/Plattform.h"
#include "services/platform/Registrierung.h"
#include "utils/Fehler.h"

#include <QOperatingSystemVersion>
#include <qt_windows.h>

#include <lmcons.h>
#include <string>

namespace norvana {

namespace {

QString computername()
{
    DWORD laenge = 0;
    GetComputerNameExW(ComputerNameDnsHostname, nullptr, &laenge);
    std::wstring puffer(laenge + 1, L'\0');
    if (!GetComputerNameExW(ComputerNameDnsHostname, puffer.data(), &laenge))
        throw Fehler(QStringLiteral("GetComputerNameEx failed"));
    return QString::fromWCharArray(puffer.data(), int(laenge));
}

QString benutzername()
{
    wchar_t puffer[UNLEN + 1];
    DWORD laenge = UNLEN + 1;
    if (!GetUserNameW(puffer, &laenge))
        throw Fehler(QStringLiteral("GetUserName failed"));
    return QString::fromWCharArray(puffer, int(laenge) - 1); // without the terminating zero
}

class WindowsGeraeteInfo final : public DeviceInfoProvider
{
public:
    Geraet lesen() override
    {
        const Registrierung& reg = Plattform::hole<Registrierung>();
        Geraet g;
        g.computerName = computername();
        g.machineId = reg.wert(Registrierung::Bereich::lokaleMaschine, QStringLiteral("SOFTWARE\\Microsoft\\SQMClient"),
                               QStringLiteral("MachineId"))
                          .toString();
        g.userName = benutzername();
        const QOperatingSystemVersion os = QOperatingSystemVersion::current();
        g.osMajor = os.majorVersion();
        g.osMinor = os.minorVersion();
        g.osBuild = os.microVersion();
        g.productName = reg.wert(Registrierung::Bereich::lokaleMaschine,
                                 QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"),
                                 QStringLiteral("ProductName"))
                            .toString();
        return g;
    }

    // "Make text bigger" in the accessibility settings, in percent.
    double textSkalierung() override
    {
        bool ok = false;
        const int prozent = Plattform::hole<Registrierung>()
                                .wert(Registrierung::Bereich::aktuellerBenutzer, QStringLiteral("SOFTWARE\\Microsoft\\Accessibility"),
                                      QStringLiteral("TextScaleFactor"))
                                .toInt(&ok);
        return ok && prozent > 0 ? prozent / 100.0 : 1.0;
    }
};

} // namespace

std::unique_ptr<DeviceInfoProvider> DeviceInfoProvider::standard()
{
    return std::make_unique<WindowsGeraeteInfo>();
}

} // namespace norvana
