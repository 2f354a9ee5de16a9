#pragma once

#include "utils/AppColorsX.h"

#include <QColor>

namespace norvana {

// A fixed colour of the profile as the theme in force wants it: the dark
// theme takes the light tone of the same hue, which reads on its dark cards.
inline QColor profilFarbe(const QObject* kontext, QColor hell, QColor dunkel)
{
    return AppColorsX::isDark(kontext) ? dunkel : hell;
}

} // namespace norvana
