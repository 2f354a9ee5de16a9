#pragma once

#include "models/MitgliedAufgabe.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QList>
#include <optional>

namespace norvana {

class ApiAufgaben;

// Stands in for the merged task list until tasks are built: the open and the
// done tasks of the four task endpoints and the number on the task icon.
struct AufgabenListe
{
    QList<MitgliedAufgabe> offen;
    QList<MitgliedAufgabe> erledigt;
    qint64 zaehler = 0;

    // None unless the reply's "success" is true and "offen" is a list.
    static std::optional<AufgabenListe> ausAntwort(const Json& antwort);
    static std::optional<AufgabenListe> ausErgoAntwort(const Json& antwort);
    static std::optional<AufgabenListe> ausRadAntwort(const Json& antwort);
    static std::optional<AufgabenListe> ausHmAntwort(const Json& antwort);

    AufgabenListe plus(const AufgabenListe& andere) const;
};

// What one load brought.
struct AufgabenStand
{
    // None only when no endpoint could be read.
    std::optional<AufgabenListe> liste;
    // The task endpoint's own reply could not be read.
    bool aufgabenFehlen = false;
};

// Asks the four endpoints at once and joins their answers. Never fails.
QCoro::Task<AufgabenStand> aufgabenLaden(ApiAufgaben& api);

} // namespace norvana
