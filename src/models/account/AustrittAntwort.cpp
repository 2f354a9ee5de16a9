#include "models/account/AustrittAntwort.h"

namespace norvana {

AustrittAntwort AustrittAntwort::ausJson(const Json& antwort)
{
    AustrittAntwort a;
    if (!antwort.is_object())
        return a;
    a.erfolg = json::wahrheit(antwort, "success") == true;
    if (const Json* stand = json::feld(antwort, "austritt"))
        a.austritt = AustrittStand::ausJson(*stand);
    a.ergebnis = json::text(antwort, "ergebnis");
    a.grund = json::text(antwort, "grund");
    a.zum = json::text(antwort, "zum");
    a.widerrufBis = json::text(antwort, "widerruf_bis");
    return a;
}

} // namespace norvana
