#pragma once

#include "utils/AppColors.h"
#include "utils/Brightness.h"
#include "utils/FarbSchema.h"

class QObject;

namespace norvana {

// Colour lookups of the theme in force. The theme is app-wide: the toolkit
// tells this class which theme it applied. Before that (or in a test without
// a theme) the brightness comes from the application palette and the colours
// are the constant set of that brightness.
class AppColorsX
{
public:
    static const AppColors& colors(const QObject* kontext = nullptr);
    static bool isDark(const QObject* kontext = nullptr);
    static Brightness brightness(const QObject* kontext = nullptr);
    // The colour scheme of the theme in force (generated from the seed colour).
    static const FarbSchema& scheme(const QObject* kontext = nullptr);

    // Set by the toolkit when it applies a theme; nullptr colours: the constant set.
    static void setzeThema(Brightness b, const AppColors* farben, const FarbSchema* schema = nullptr);
    // Back to "no theme applied" (tests).
    static void zuruecksetzen();
};

} // namespace norvana
