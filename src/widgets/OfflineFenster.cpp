#include "widgets/OfflineFenster.h"

namespace norvana {

OfflineFenster::OfflineFenster(QWidget* kind, QWidget* parent) : Huelle(parent)
{
    setObjectName(QStringLiteral("OfflineFenster"));
    setKind(kind);
}

} // namespace norvana
