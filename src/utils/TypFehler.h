#pragma once

#include "utils/Fehler.h"

namespace norvana {

// A value has another shape than the code needs (a JSON array where an object
// was expected). Text: "TypeError: ...".
class TypFehler : public Fehler
{
public:
    explicit TypFehler(const QString& text) : Fehler(QStringLiteral("TypeError: ") + text) {}
};

} // namespace norvana
