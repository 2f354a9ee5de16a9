#pragma once

#include "utils/Fehler.h"

namespace norvana {

// A text that should have been JSON (or another format) is not.
// Text: "FormatException: ...".
class FormatFehler : public Fehler
{
public:
    explicit FormatFehler(const QString& text) : Fehler(QStringLiteral("FormatException: ") + text) {}
};

} // namespace norvana
