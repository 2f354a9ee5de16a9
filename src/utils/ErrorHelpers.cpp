#include "utils/ErrorHelpers.h"

#include "l10n/AppLocalizations.h"

namespace norvana {

QString getUserFriendlyError(const AppLocalizations& l10n, std::exception_ptr, const QString&)
{
    return l10n.errorUnexpected();
}

QString getUserFriendlyError(const AppLocalizations& l10n, const std::exception&, const QString&)
{
    return l10n.errorUnexpected();
}

} // namespace norvana
