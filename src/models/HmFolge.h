#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The follow-up remedy prescription inside a task object. Stands in for the
// full request record until the staff requests are built: it reads only what
// the task list and the task record decide by.
struct HmFolge
{
    QString status = QStringLiteral("wartet");
    QString schritt = QStringLiteral("f1");
    std::optional<QString> frageText; // "frage" as the server sent it

    // Never none: reads the whole task object.
    static HmFolge ausJson(const Json& aufgabe);
    // The open question code, or none.
    std::optional<QString> frage() const;
    bool laeuft() const;
};

} // namespace norvana
