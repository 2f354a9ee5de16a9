#include "models/account/BenachrichtigungStand.h"

namespace norvana {

BenachrichtigungStand BenachrichtigungStand::ausJson(const Json& antwort)
{
    BenachrichtigungStand b;
    b.fragen = json::wahrheit(antwort, "fragen") == true;
    b.fragenSms = json::wahrheit(antwort, "fragen_sms") == true;
    b.wetterFragen = json::wahrheit(antwort, "wetter_fragen") == true;
    const Json* hinweise = json::feld(antwort, "wetter_hinweise");
    b.mitWetterHinweisen = hinweise && hinweise->is_object();
    if (b.mitWetterHinweisen)
        b.wetterHinweise = WetterHinweise::ausJson(*hinweise);
    b.smsTermine = json::text(antwort, "sms_termine");
    b.smsMedikamente = json::text(antwort, "sms_medikamente");
    b.smsWetter = json::text(antwort, "sms_wetter");
    return b;
}

} // namespace norvana
