#include "toolkit/SystemBarStil.h"

namespace norvana {

SystemBarStil::SystemBarStil(QWidget* kind, QWidget* parent) : Huelle(parent)
{
    setObjectName(QStringLiteral("SystemBarStil"));
    setKind(kind);
}

void SystemBarStil::setStil(const SystemUiOverlayStyle& stil)
{
    if (stil == m_stil)
        return;
    m_stil = stil;
    emit stilGeaendert();
}

} // namespace norvana
