#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// Stands in for the task record until tasks are built: the id, the kind and
// the server's object as it came.
struct MitgliedAufgabe
{
    qint64 id = 0;
    QString typ = QStringLiteral("krankmeldung_au");
    Json daten = Json::object();

    // None without an integer "id".
    static std::optional<MitgliedAufgabe> ausJson(const Json& j);
};

} // namespace norvana
