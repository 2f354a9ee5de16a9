#pragma once

#include "utils/Json.h"

#include <QString>

namespace norvana {

// One entry of the server's citizenship list.
struct StaatsangehoerigkeitEintrag
{
    QString bezeichnung; // the adjective as the member record keeps it ("deutsch")
    QString kontinent;   // empty when the list gives none

    // Each value as text (missing or null: empty; other values by their
    // text form), trimmed.
    static StaatsangehoerigkeitEintrag ausJson(const Json& eintrag);
};

} // namespace norvana
