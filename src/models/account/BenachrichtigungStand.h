#pragma once

#include "models/termine/WetterLage.h"
#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The member's notification settings as the get action reports them.
struct BenachrichtigungStand
{
    bool fragen = false;      // "fragen": ask the member now
    bool fragenSms = false;   // "fragen_sms": ask about the text-message reminders
    bool wetterFragen = false;  // "wetter_fragen"
    // "wetter_hinweise" is an object: weather warnings have preferences of
    // their own and are not asked here.
    bool mitWetterHinweisen = false;
    // Read from that object; none when it is no object.
    std::optional<WetterHinweise> wetterHinweise;
    std::optional<QString> smsTermine;      // "ja" or "nein"
    std::optional<QString> smsMedikamente;
    std::optional<QString> smsWetter;

    // Flags count only as JSON true. Never fails.
    static BenachrichtigungStand ausJson(const Json& antwort);
};

} // namespace norvana
