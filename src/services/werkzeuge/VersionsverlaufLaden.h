#pragma once

#include "models/Versionsverlauf.h"

#include <QCoroTask>

namespace norvana {

// The client's version history from the program's REST client; a reply of
// the wrong shape throws a Fehler naming the field.
QCoro::Task<Versionsverlauf> versionsverlaufVomServer();

} // namespace norvana
