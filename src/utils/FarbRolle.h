#pragma once

#include "utils/AppColors.h"
#include "utils/FarbSchema.h"
#include "utils/StartFarben.h"

#include <QColor>
#include <variant>

namespace norvana {

// A colour given either as a fixed value or as a role of a colour set
// (&AppColors::primary, &StartFarben::accent,
// &FarbSchema::onPrimary). Roles are read from the theme
// in force each time the colour is needed, so that widgets holding a role
// follow theme switches without being told.
class FarbRolle
{
public:
    FarbRolle() = default;
    FarbRolle(const QColor& fest) : m_wert(fest) {}
    FarbRolle(Qt::GlobalColor fest) : m_wert(QColor(fest)) {}
    FarbRolle(QColor AppColors::*rolle) : m_wert(rolle) {}
    FarbRolle(QColor StartFarben::*rolle) : m_wert(rolle) {}
    FarbRolle(QColor FarbSchema::*rolle) : m_wert(rolle) {}

    bool gesetzt() const { return !std::holds_alternative<std::monostate>(m_wert); }
    // The colour now; an unset role gives an invalid colour.
    QColor farbe() const;
    QColor farbeOder(const QColor& ersatz) const { return gesetzt() ? farbe() : ersatz; }

private:
    std::variant<std::monostate, QColor, QColor AppColors::*, QColor StartFarben::*, QColor FarbSchema::*> m_wert;
};

} // namespace norvana
