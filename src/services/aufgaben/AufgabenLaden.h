#pragma once

#include "models/aufgaben/AufgabenListe.h"

#include <QCoroTask>
#include <optional>

namespace norvana {

class ApiService;

// What one load brought.
struct AufgabenStand
{
    // None only when no endpoint could be read.
    std::optional<AufgabenListe> liste;
    // The task endpoint's own reply could not be read, so sick-note and
    // exemption tasks may be missing from the list: the screen shows its load
    // error rather than "nothing to do".
    bool aufgabenFehlen = false;
};

// Asks the four endpoints at once and joins their answers, the task endpoint's
// tasks first. Never fails.
QCoro::Task<AufgabenStand> aufgabenLaden(ApiService& api);

} // namespace norvana
