#pragma once

#include <QFuture>
#include <QString>
#include <memory>

namespace norvana {

class AppLocalizations;

// How the app loads the catalogue for a locale (AppLocalizations::delegate).
class AppLocalizationsDelegate
{
public:
    // The locale's language, after the mapping of deprecated codes, has a catalogue.
    bool isSupported(const QString& locale) const;
    // Already finished when returned: the texts are there at once.
    // Throws like lookupAppLocalizations for an unsupported locale.
    QFuture<std::shared_ptr<const AppLocalizations>> load(const QString& locale) const;
    // An equal delegate keeps the loaded catalogue.
    bool shouldReload(const AppLocalizationsDelegate& old) const;
};

} // namespace norvana
