#include "services/DiagnosticService.h"

namespace norvana {

DiagnosticService& DiagnosticService::instance()
{
    static DiagnosticService dienst;
    return dienst;
}

void DiagnosticService::setScreen(const QString& name)
{
    m_bildschirm = name;
}

void DiagnosticService::setUser() {}

} // namespace norvana
