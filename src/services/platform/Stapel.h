#pragma once

#include <QStringList>
#include <typeinfo>

namespace norvana {

// The current call stack as text lines, innermost first (empty where the
// platform cannot tell).
QStringList aktuellerStapel(int auslassen = 0);

// Readable name of a C++ type ("std::runtime_error").
QString typName(const std::type_info& typ);

} // namespace norvana
