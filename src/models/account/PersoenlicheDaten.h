#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The member's name, address and phone numbers as the personal-data form
// edits them; the same keys are read and written.
struct PersoenlicheDaten
{
    QString vorname;
    QString nachname;
    QString strasse;
    QString hausnummer;
    QString plz;
    QString ort;
    QString telefonMobil;
    QString telefonFix;

    // A profile reply with "success" true. A missing or null key is empty
    // text, a number its digits; any other kind of value refuses the reply,
    // so that a save never overwrites what did not load.
    static std::optional<PersoenlicheDaten> ausJson(const Json& antwort);
};

} // namespace norvana
