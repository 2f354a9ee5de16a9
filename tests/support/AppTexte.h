#pragma once

#include "l10n/AppLocalizations.h"

namespace norvana::test {

// The texts of the language the test runs in: what the screens show.
inline const AppLocalizations& texte()
{
    return AppLocalizations::get();
}

} // namespace norvana::test
