#include "services/FehlerWaechter.h"

namespace norvana {

void FehlerWaechter::einrichten(QString engine, bool)
{
    s_engine = std::move(engine); // the hooks are filled in with the error guard
}

} // namespace norvana
