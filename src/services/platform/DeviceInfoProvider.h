#pragma once

#include <QString>
#include <memory>

namespace norvana {

// Who this installation is: the computer, the machine, the signed-in user and
// the operating system, as the device registration needs them.
class DeviceInfoProvider
{
public:
    struct Geraet
    {
        QString computerName;
        QString machineId;    // empty when the system has none
        QString userName;
        int osMajor = 0;
        int osMinor = 0;
        int osBuild = 0;
        QString productName;  // empty when unknown
        // The name the version numbers belong to ("Windows", "Linux").
        QString systemName = QStringLiteral("Windows");
    };

    virtual ~DeviceInfoProvider() = default;
    // Throws when the information cannot be read.
    virtual Geraet lesen() = 0;
    // The user's text scale factor (1.0 = unscaled).
    virtual double textSkalierung() = 0;

    static std::unique_ptr<DeviceInfoProvider> standard();
};

} // namespace norvana
