#pragma once

#include <QStringList>
#include <typeinfo>
#include <vector>

namespace norvana {

// The current call stack as text lines, innermost first (empty where the
// platform cannot tell).
QStringList aktuellerStapel(int auslassen = 0);

// The same as bare return addresses: cheap to take; stapelText() reads the
// symbols only when someone looks at the stack.
std::vector<void*> stapelAdressen(int auslassen = 0);
QStringList stapelText(const std::vector<void*>& adressen);

// Readable name of a C++ type ("std::runtime_error").
QString typName(const std::type_info& typ);

} // namespace norvana
