#include "widgets/NetworkSecurityBanner.h"

namespace norvana {

NetworkSecurityBanner::NetworkSecurityBanner(QWidget* kind, QWidget* parent) : Huelle(parent)
{
    setObjectName(QStringLiteral("NetworkSecurityBanner"));
    setKind(kind);
}

} // namespace norvana
