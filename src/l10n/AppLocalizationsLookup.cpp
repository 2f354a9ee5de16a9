#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsSprachen.h"
#include "l10n/Sprachcode.h"
#include "utils/Fehler.h"

namespace norvana {

std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QString& locale)
{
    const QString code = Sprachcode::sprache(locale);
    for (const auto& s : l10n::sprachklassen)
        if (code == QLatin1String(s.code))
            return s.erzeugen(code);
    throw Fehler(Sprachcode::fehlerText(locale));
}

} // namespace norvana
