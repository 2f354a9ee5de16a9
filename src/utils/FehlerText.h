#pragma once

#include <QString>

namespace norvana {

// Removes personal data (e-mail addresses, address queries, file paths and,
// when asked, phone-like numbers) from an error text and cuts it to maximum.
QString fehlerSaeubern(const QString& text, int maximum, bool nummern = true);

// The file name of a path for log lines ("-" for the empty text).
QString protokollDatei(const QString& pfad);

} // namespace norvana
