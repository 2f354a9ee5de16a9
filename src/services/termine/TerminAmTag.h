#pragma once

#include "models/termine/Termin.h"

#include <QCoroTask>
#include <QDateTime>
#include <optional>

namespace norvana {

class TerminService;

// The member's appointment with this id among those of the day (its time of
// day dropped); none when it is not there or the list cannot be had. Errors
// only reach the debug console ("[AnreiseFenster] Termin: ").
QCoro::Task<std::optional<Termin>> terminAmTag(TerminService& dienst, qint64 id, QDateTime tag);

} // namespace norvana
