#pragma once

#include "utils/Json.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <optional>

namespace norvana {

// A day on which the printed form can be collected, with its free times.
struct BefreiungTerminTag
{
    QDate datum;
    // As the server wrote them; they are shown and sent back unchanged.
    QStringList zeiten;

    // None for a refused answer or one without a "tage" list; unreadable days are left out.
    static std::optional<QList<BefreiungTerminTag>> ausAntwort(const Json& antwort);
};

} // namespace norvana
