#pragma once

#include <QDateTime>
#include <QString>

namespace norvana {

// A date-time written by an ICU skeleton ("Hm", "E", "MEd") in the pattern the
// locale prefers for it. The wall-clock fields are written as they stand,
// whatever zone the value carries or the device is in.
QString skelettFormat(const QDateTime& wandzeit, const QString& locale, const QString& skelett);

} // namespace norvana
