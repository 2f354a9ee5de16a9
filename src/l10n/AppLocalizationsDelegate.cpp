#include "l10n/AppLocalizationsDelegate.h"
#include "l10n/AppLocalizations.h"
#include "l10n/Sprachcode.h"

namespace norvana {

bool AppLocalizationsDelegate::isSupported(const QString& locale) const
{
    return Sprachcode::istUnterstuetzt(locale);
}

QFuture<std::shared_ptr<const AppLocalizations>> AppLocalizationsDelegate::load(const QString& locale) const
{
    std::shared_ptr<const AppLocalizations> katalog = lookupAppLocalizations(locale);
    return QtFuture::makeReadyFuture(std::move(katalog));
}

bool AppLocalizationsDelegate::shouldReload(const AppLocalizationsDelegate&) const
{
    return false;
}

} // namespace norvana
