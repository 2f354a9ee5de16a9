#pragma once

#include "models/vollmacht/KkVollmachtAnfrage.h"
#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// A reply of the power-of-attorney endpoint: whether the server did it, the
// request as it now stands (only beside a yes) and the server's reason code
// ("falscher_stand").
struct KkVollmachtAntwort
{
    bool erfolg = false;
    std::optional<KkVollmachtAnfrage> anfrage;
    std::optional<QString> code;

    // None unless an object; "success" counts only as JSON true.
    static std::optional<KkVollmachtAntwort> ausJson(const Json& antwort);
};

} // namespace norvana
