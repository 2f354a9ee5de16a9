#pragma once

#include <QString>

namespace norvana {

// Removes personal data from an error text: e-mail addresses, the query of
// web addresses, file paths (keeping only the extension) and, when nummern
// is set, phone-like numbers. A text over maximum is cut and ends in " …".
QString fehlerSaeubern(const QString& text, int maximum, bool nummern = true);

// The file name of a path for log lines ("-" for the empty text).
QString protokollDatei(const QString& pfad);

} // namespace norvana
