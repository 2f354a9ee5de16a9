// The relay credentials of calls: the credential endpoint's reply through `RelaisDaten::ausAntwort`
// (and `ausJson` on each member of an object), the lifetime rule `Relaiszugang::cacheSekunden` on the
// lifetime read, and the "iceServers" entries (`iceServerEintraege`, never more than 8) from what was read.
#include "FuzzEingabe.h"

#include "services/calls/Relaiszugang.h"

#include <cstdlib>
#include <exception>

using namespace norvana;

namespace {

void relaisPruefen(const RelaisDaten& d)
{
    (void)Relaiszugang::cacheSekunden(d.ttl);
    const QVariantList eintraege =
        iceServerEintraege(d.uris, d.username.value_or(QString()), d.password.value_or(QString()));
    if (eintraege.size() > Relaiszugang::hoechstEintraege)
        std::abort();
}

} // namespace

extern "C" int fuzz_relais(const uint8_t* data, size_t size)
{
    fuzz::stumm();
    try {
        relaisPruefen(RelaisDaten::ausAntwort(fuzz::bytes(data, size)));
    } catch (const std::exception&) {
    }
    const auto j = fuzz::alsJson(data, size);
    if (!j || !j->is_object())
        return 0;
    for (const auto& [schluessel, wert] : j->items()) {
        (void)schluessel;
        try {
            relaisPruefen(RelaisDaten::ausJson(wert));
        } catch (const std::exception&) {
        }
    }
    return 0;
}
