#pragma once

#include <QString>
#include <exception>

namespace norvana {

class AppLocalizations;

// Logs the error (level error, under tag) and returns the sentence for the
// member in the catalogue's language: no internet, time-out, server error,
// connection error, or unexpected error.
QString getUserFriendlyError(const AppLocalizations& l10n, std::exception_ptr error, const QString& tag);
QString getUserFriendlyError(const AppLocalizations& l10n, const std::exception& error, const QString& tag);

} // namespace norvana
