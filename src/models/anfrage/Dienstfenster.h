#pragma once

#include "utils/Json.h"

#include <QMetaType>
#include <QString>
#include <optional>

namespace norvana {

// One service-hours window of the association: a weekday, from, to.
struct Dienstfenster
{
    int wochentag = 1; // 1 = Monday … 7 = Sunday
    QString von;       // HH:MM
    QString bis;       // HH:MM
    bool nurMitBegleitung = false;

    // None for a weekday outside 1..7 or an empty start or end.
    static std::optional<Dienstfenster> ausJson(const Json& objekt);
    // "08:30:00" gives "08:30"; other texts stay as they are, null is empty.
    static QString _uhr(const Json& wert);

    bool operator==(const Dienstfenster&) const = default;
};

} // namespace norvana

Q_DECLARE_METATYPE(norvana::Dienstfenster)
