#pragma once

#include <QString>
#include <exception>

namespace norvana {

// The type name of what was caught, without the program's namespace
// ("TransportFehler", "std::bad_alloc"); log lines that must not carry an
// error's text (it may hold personal data) name only this.
QString fehlerTypName(std::exception_ptr fehler);

} // namespace norvana
