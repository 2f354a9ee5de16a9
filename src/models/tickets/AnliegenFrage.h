#pragma once

#include "models/tickets/AnliegenBegleitung.h"
#include "models/tickets/AnliegenWunsch.h"
#include "models/tickets/AnliegenZeitArt.h"
#include "models/anfrage/Dienstfenster.h"
#include "utils/Json.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace norvana {

// The question how the association is to help with one ticket, with the
// member's stored answer.
struct AnliegenFrage
{
    qint64 kategorieId = 0;
    bool hatFrage = false;
    bool offen = false;
    bool darfAntworten = false;
    std::optional<AnliegenWunsch> wunsch;
    // Both kinds of accompaniment are always present.
    std::map<AnliegenBegleitung, std::vector<AnliegenZeitArt>> zeitArten;
    QString fensterVon = QStringLiteral("14:00");
    QString fensterBis = QStringLiteral("17:00");
    std::vector<Dienstfenster> dienstzeit;

    // The kinds offered for that accompaniment.
    std::vector<AnliegenZeitArt> arten(AnliegenBegleitung begleitung) const;

    static AnliegenFrage ausJson(const Json& objekt);
    // "08:30:00" gives "08:30"; anything not of that form is empty.
    static QString _uhr(const Json& wert);
};

} // namespace norvana
