#include "utils/FarbRolle.h"
#include "utils/AppColorsX.h"

namespace norvana {

QColor FarbRolle::farbe() const
{
    if (auto* fest = std::get_if<QColor>(&m_wert))
        return *fest;
    if (auto* rolle = std::get_if<QColor AppColors::*>(&m_wert))
        return AppColorsX::colors().**rolle;
    if (auto* rolle = std::get_if<QColor StartFarben::*>(&m_wert))
        return StartFarben::von().**rolle;
    if (auto* rolle = std::get_if<QColor FarbSchema::*>(&m_wert))
        return AppColorsX::scheme().**rolle;
    return {};
}

} // namespace norvana
