#pragma once

#include "utils/BeobachtbareZahl.h"

namespace norvana {

// Counts accepted travel answers (and routes fetched for a newly chosen mode)
// in this process; the calendar and the route box reload when it changes.
BeobachtbareZahl& anreiseBeantwortet();

} // namespace norvana
