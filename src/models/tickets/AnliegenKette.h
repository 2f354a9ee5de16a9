#pragma once

#include "models/tickets/AnliegenSchritt.h"
#include "models/tickets/AnliegenWer.h"
#include "models/anfrage/Dienstfenster.h"
#include "utils/Json.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace norvana {

// The step chain of one ticket with the association's service hours. A
// chain without steps counts as no chain.
struct AnliegenKette
{
    qint64 kategorieId = 0;
    std::vector<AnliegenSchritt> schritte; // by nr ascending
    qint64 jetzt = 0;                      // nr of the current step, 0: none
    AnliegenWer werJetzt = AnliegenWer::unbekannt;
    std::vector<Dienstfenster> dienstzeit; // server order
    std::optional<QDateTime> naechstesFenster;

    // Steps reached.
    int voll() const;
    std::optional<AnliegenSchritt> jetztSchritt() const;
    // Steps and no current one: nothing left to do.
    bool fertig() const;

    // Never fails: invalid steps and windows are left out.
    static AnliegenKette ausJson(const Json& objekt);
};

} // namespace norvana
