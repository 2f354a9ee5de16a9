#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The member's profile as the membership card shows it: the top-level keys of
// the profile reply, each in its text form.
struct MitgliedProfil
{
    bool erfolg = false;
    std::optional<QString> meldung;
    std::optional<QString> status;
    std::optional<QString> mitgliedernummer;
    std::optional<QString> name;
    std::optional<QString> role;
    std::optional<QString> mitgliedsart;
    std::optional<QString> zahlungsmethode;
    std::optional<QString> createdAt;
    std::optional<QString> mitgliedschaftDatum;
    // Only the JSON boolean true.
    bool istGruender = false;

    // Any object; "message" only when it is a text.
    static std::optional<MitgliedProfil> ausJson(const Json& antwort);
    // A string, number or boolean as text; none for null, missing and the rest.
    static std::optional<QString> textForm(const Json& wert, const char* key);
};

} // namespace norvana
