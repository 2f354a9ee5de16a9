#pragma once

#include "models/AnmeldeFreigabe.h"
#include "models/account/AustrittStand.h"
#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The server's answer to a sign-in from this device.
struct AnmeldeAntwort
{
    enum class Art {
        freigegeben,    // granted at once ("auto_approved" true)
        freigabeNoetig, // staff must approve it first
        abschied,       // the member has left: the farewell
        abgelehnt,      // any other "no"
    };

    Art art = Art::abgelehnt;
    // freigegeben: the grant, read from the payload.
    FreigabeUebergabe freigabe;
    // freigabeNoetig: the token the approval is checked by; none when the reply lacked it.
    std::optional<QString> requestToken;
    std::optional<QString> mitgliedName;
    // abschied
    std::optional<AustrittStand> austritt;
    // abgelehnt: the reply's "message" as text.
    std::optional<QString> meldung;

    // A "yes" reads its payload ("data", else the reply itself); none when
    // the reply or that payload is no object.
    static std::optional<AnmeldeAntwort> ausJson(const Json& antwort);
};

} // namespace norvana
