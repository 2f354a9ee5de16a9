#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace norvana {

// An ISO 8601 date or date-time (a blank may stand for the "T"); none when it
// does not parse. A time with "Z" or an offset keeps its zone.
std::optional<QDateTime> isoZeit(const QString& text);
// Its calendar date as "dd.MM.yyyy": with inUtc a zoned time gives its UTC
// date, else the date as written. Empty gives empty; unparsed text is kept.
QString isoTagText(const QString& text, bool inUtc);

} // namespace norvana
