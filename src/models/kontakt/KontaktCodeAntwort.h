#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The reply to asking for a confirmation code or to checking one.
struct KontaktCodeAntwort
{
    bool ok = false;
    // Where the code went, shortened for the screen.
    std::optional<QString> zielKurz;
    // How long until the next code may be asked for (0: at once).
    qint64 wartenSekunden = 0;
    // The server's words; none when blank.
    std::optional<QString> meldung;

    // Any reply object reads; a refusal is a record with ok false.
    static std::optional<KontaktCodeAntwort> ausJson(const Json& antwort);
};

} // namespace norvana
