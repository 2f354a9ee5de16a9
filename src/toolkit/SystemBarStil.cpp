#include "toolkit/SystemBarStil.h"

namespace norvana {

SystemBarStil::SystemBarStil(QWidget* kind, QWidget* parent) : Huelle(parent)
{
    setObjectName(QStringLiteral("SystemBarStil"));
    setKind(kind);
}

} // namespace norvana
