#pragma once

#include <QDate>
#include <QString>

namespace norvana {

// A day in the compact numeric form of a language ("dd.MM.yyyy" in German),
// always with the four-digit year and ASCII digits.
QString kurzDatum(const QDate& tag, const QString& sprache);

} // namespace norvana
