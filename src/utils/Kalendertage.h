#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

namespace norvana {

// Whole calendar days from the date of von to the date of bis, each date as it
// reads in its own zone; a daylight-saving change never shifts the count.
qint64 tageBis(const QDateTime& von, const QDateTime& bis);

// The first user-perceived character (grapheme cluster) in upper case; the
// empty text as it is.
QString grossAnfang(const QString& text);

// The day in the locale's best pattern for an ICU date skeleton ("MMMMEEEEd",
// "MEd", "yMMM" ...); locale as the catalogue names it ("de", "en_US", "sr-Latn").
// The one formatter by skeleton: every text that formats a date by skeleton
// goes through here.
QString datumNachSkelett(const QDate& tag, const QString& locale, QStringView skelett);

} // namespace norvana
