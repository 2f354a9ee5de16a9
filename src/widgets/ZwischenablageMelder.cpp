#include "widgets/ZwischenablageMelder.h"

namespace norvana {

ZwischenablageMelder::ZwischenablageMelder(QWidget* kind, QWidget* parent) : Huelle(parent)
{
    setObjectName(QStringLiteral("ZwischenablageMelder"));
    setKind(kind);
}

} // namespace norvana
