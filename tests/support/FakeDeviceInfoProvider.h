#pragma once

#include "services/platform/DeviceInfoProvider.h"
#include "utils/Fehler.h"

namespace norvana::test {

class FakeDeviceInfoProvider final : public DeviceInfoProvider
{
public:
    Geraet geraet{QStringLiteral("BUERO-PC"), QStringLiteral("{4F1E2D3C-0000-1111-2222-333344445555}"),
                  QStringLiteral("anna"),    10, 0, 22631, QStringLiteral("Windows 10 Pro")};
    bool fehlschlagen = false;
    double skalierung = 1.25;

    Geraet lesen() override
    {
        if (fehlschlagen)
            throw Fehler(QStringLiteral("device information unavailable"));
        return geraet;
    }
    double textSkalierung() override { return skalierung; }
};

} // namespace norvana::test
