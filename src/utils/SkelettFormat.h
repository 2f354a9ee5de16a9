#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace norvana {

// A date-time written by an ICU skeleton ("Hm", "E", "MEd") in the pattern the
// locale prefers for it. The wall-clock fields are written as they stand,
// whatever zone the value carries or the device is in.
QString skelettFormat(const QDateTime& wandzeit, const QString& locale, const QString& skelett);

// The same, or nothing where ICU has no pattern for the locale and skeleton
// (the caller picks its own fallback).
std::optional<QString> skelettText(const QDateTime& wandzeit, const QString& locale, QStringView skelett);

// The same by a fixed ICU pattern ("EEEE"), not the locale's choice for a skeleton.
std::optional<QString> musterText(const QDateTime& wandzeit, const QString& locale, QStringView muster);

} // namespace norvana
