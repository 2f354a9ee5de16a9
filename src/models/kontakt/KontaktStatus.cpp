#include "models/kontakt/KontaktStatus.h"

#include "utils/verifizierung/LeseRegeln.h"

namespace norvana {

KontaktKanalStatus KontaktKanalStatus::ausJson(const Json* j)
{
    KontaktKanalStatus k;
    if (!j || !j->is_object())
        return k;
    k.faellig = lesen::flag(*j, "faellig");
    k.codeOffen = lesen::flag(*j, "code_offen");
    k.vorhanden = lesen::flag(*j, "vorhanden");
    const Json* sms = json::feld(*j, "sms_moeglich");
    k.festnetz = sms && sms->is_boolean() && !sms->get<bool>();
    if (const Json* wert = json::feld(*j, "wert"))
        k.wert = lesen::textForm(*wert);
    if (const Json* am = json::feld(*j, "bestaetigt_am"); am && !am->is_null())
        k.bestaetigtAm = lesen::textForm(*am);
    return k;
}

std::optional<KontaktStatus> KontaktStatus::ausJson(const Json& antwort)
{
    if (!lesen::flag(antwort, "success"))
        return std::nullopt;
    KontaktStatus s;
    s.email = KontaktKanalStatus::ausJson(json::feld(antwort, "email"));
    s.telefon = KontaktKanalStatus::ausJson(json::feld(antwort, "telefon"));
    return s;
}

} // namespace norvana
