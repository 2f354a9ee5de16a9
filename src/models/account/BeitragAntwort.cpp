#include "models/account/BeitragAntwort.h"

#include "utils/TypFehler.h"

namespace norvana {

std::optional<BeitragAntwort> BeitragAntwort::ausJson(const Json& antwort)
{
    BeitragAntwort a;
    a.erfolg = json::wahrheit(antwort, "success") == true;
    a.ueberChat = json::wahrheit(antwort, "ueber_chat") == true;
    try {
        a.stand = BeitragStand::ausJson(antwort);
    } catch (const TypFehler&) {
        return std::nullopt;
    }
    return a;
}

} // namespace norvana
