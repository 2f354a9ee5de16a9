#pragma once

#include "models/account/Geraet.h"
#include "models/Sitzung.h"
#include "utils/Json.h"

#include <QString>
#include <optional>
#include <vector>

namespace norvana {

// The server's answer listing the member's sessions or devices.
struct GeraeteAntwort
{
    bool erfolg = false;
    std::vector<Sitzung> sitzungen;
    std::vector<Geraet> geraete;
    qint64 sitzungenGesamt = 0;
    std::optional<QString> meldung;

    // None unless an object whose "success", when present, is true or false.
    // A list that is no array is empty; an entry that is no object stays as an
    // entry without values, so the counts match what the server listed.
    static std::optional<GeraeteAntwort> ausJson(const Json& antwort);

    static std::vector<Sitzung> sitzungenAus(const Json& liste);
    static std::vector<Geraet> geraeteAus(const Json& liste);
};

} // namespace norvana
