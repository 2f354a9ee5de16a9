#pragma once

#include "models/termine/Termin.h"

#include <QCoroTask>
#include <QList>
#include <optional>

namespace norvana {

class TerminService;

// The member's appointments that have not ended, in the server's order;
// entries that cannot be read are left out. None when the server gave no list
// (an error reply, or no answer at all).
QCoro::Task<std::optional<QList<Termin>>> kommendeTermine(TerminService& dienst);

} // namespace norvana
