#pragma once

#include <QStringList>

namespace norvana {

// The current call stack as text lines, innermost first (empty where the
// platform cannot tell).
QStringList aktuellerStapel(int auslassen = 0);

} // namespace norvana
