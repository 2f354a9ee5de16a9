#include "services/platform/Akku.h"

namespace norvana {

QString Akku::zustandName(Zustand zustand)
{
    switch (zustand) {
    case Zustand::full: return QStringLiteral("full");
    case Zustand::charging: return QStringLiteral("charging");
    case Zustand::connectedNotCharging: return QStringLiteral("connectedNotCharging");
    case Zustand::discharging: return QStringLiteral("discharging");
    case Zustand::unknown: break;
    }
    return QStringLiteral("unknown");
}

} // namespace norvana
