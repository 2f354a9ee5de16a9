#pragma once

#include "utils/BeobachtbareZahl.h"

namespace norvana {

// Raised whenever an answer to the attendance question is completed in this
// process; the calendar reloads quietly when it changes.
BeobachtbareZahl& alleinFrageBeantwortet();

} // namespace norvana
