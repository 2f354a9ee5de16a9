#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>
#include <vector>

namespace norvana {

// A device the member registered, with what it last reported. The server
// sends numbers or texts alike, so every value is kept as written.
struct Geraet
{
    std::optional<QString> name;
    std::optional<QString> typ;
    std::optional<QString> system; // os_version, else platform
    std::optional<QString> breite;
    std::optional<QString> hoehe;
    std::optional<QString> pixelFaktor;
    std::optional<QString> schriftSkala;
    std::optional<QString> version;
    std::optional<QString> verbindung;
    std::optional<QString> akku;
    std::optional<QString> akkuZustand;
    std::optional<QString> platteGesamt;
    std::optional<QString> platteFrei;
    std::optional<QString> platteZustand;
    std::optional<QString> zuletzt; // last_validated, else updated_at
    // Set only by the number 1 or true; "1" as a text is not.
    bool vpn = false;
    bool aktuell = false;
    bool verschluesselt = false;
    bool firewall = false;
    bool gerootet = false;

    // None unless an object; a null value counts as not given.
    static std::optional<Geraet> ausJson(const Json& eintrag);
};

// A value as it came: a text unchanged, numbers in their plain JSON form.
QString wertText(const Json& wert);

} // namespace norvana
