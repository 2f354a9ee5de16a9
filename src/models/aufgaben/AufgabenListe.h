#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"
#include "utils/Json.h"

#include <QList>
#include <QMetaType>
#include <optional>

namespace norvana {

// The member's tasks from the task endpoint and the three request endpoints.
struct AufgabenListe
{
    QList<MitgliedAufgabe> offen;
    QList<MitgliedAufgabe> erledigt;
    // The number on the task icon.
    qint64 zaehler = 0;

    // Each endpoint decides for itself what counts as open; none when its
    // reply cannot be read.
    static std::optional<AufgabenListe> ausAntwort(const Json& antwort);
    static std::optional<AufgabenListe> ausErgoAntwort(const Json& antwort);
    static std::optional<AufgabenListe> ausRadAntwort(const Json& antwort);
    static std::optional<AufgabenListe> ausHmAntwort(const Json& antwort);

    // This list's tasks first, then the other's; the counters add up.
    AufgabenListe plus(const AufgabenListe& andere) const;
    // The task for the start card.
    std::optional<MitgliedAufgabe> vorn() const;
    // The current request of a kind: one with an open question first.
    std::optional<MitgliedAufgabe> ergoAktuell() const;
    std::optional<MitgliedAufgabe> radAktuell() const;
    std::optional<MitgliedAufgabe> hmAktuell() const;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::AufgabenListe)
