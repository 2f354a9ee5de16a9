#include "toolkit/ResponsiveScaling.h"

namespace norvana {

ResponsiveScaling::ResponsiveScaling(QWidget* kind, QWidget* parent) : Huelle(parent)
{
    setObjectName(QStringLiteral("ResponsiveScaling"));
    setKind(kind);
}

} // namespace norvana
