#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// The ergotherapy request inside a task object. Stands in for the full
// request record until the staff requests are built: it reads only what the
// task list and the task record decide by.
struct ErgoAnfrage
{
    QString schritt = QStringLiteral("f1");
    // The name of the person (a child) the prescription is for.
    std::optional<QString> fuerName;
    // The step of the appointment question, when the request holds one.
    std::optional<QString> terminSchritt;

    // Never none: reads the whole task object.
    static ErgoAnfrage ausJson(const Json& aufgabe);
    // The open question code, or none.
    std::optional<QString> frage() const;
};

} // namespace norvana
