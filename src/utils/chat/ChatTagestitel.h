#pragma once

#include "utils/Kalendertage.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace norvana {

// A day title goes before this message: there is no previous one, or the
// calendar day differs (each read in its own zone, nothing converted).
bool chatNeuerTag(const std::optional<QDateTime>& vorige, const QDateTime& diese);

// Today and yesterday as given; two to six days ago the weekday's name;
// anything else (a week ago or more, the future) the long date. The date
// forms begin with a capital. locale: "de", "en_US" ...
QString chatTagestitel(const QDateTime& nachricht, const QString& gestern, const QString& heute,
                       const QDateTime& jetzt, const QString& locale);

// A bubble's time: "HH:mm" on the local today, else "d.M. HH:mm"; the zone as written.
// Empty for a text that is no ISO-8601 date-time.
QString chatZeitText(const QString& text, const QDateTime& jetzt);

} // namespace norvana
