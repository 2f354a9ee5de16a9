#pragma once

#include <QString>

namespace norvana::l10n {

// For right-to-left catalogues: a phone number, member number, e-mail address or
// amount put into a line stands in an isolate, so that it keeps its own order
// ("+49 151 1234567" would otherwise read "1234567 151 +49"). Words and values
// that already carry an isolate are returned as given.
QString isoliert(const QString& wert);

// The comma that joins a greeting and a name in the language of the catalogue: ", ", in Arabic "، ".
QString komma(const QString& localeName);

} // namespace norvana::l10n
