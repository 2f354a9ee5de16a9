#pragma once

#include "utils/Fehler.h"

namespace norvana {

// Nothing on the other side of a method channel handles the call.
class FehlendesPlugin : public Fehler
{
public:
    FehlendesPlugin(const QString& methode, const QString& kanal);
};

} // namespace norvana
