#include "widgets/DiagnosticConsentDialog.h"

namespace norvana {

QCoro::Task<> checkAndShowDiagnosticConsent(QWidget*)
{
    co_return;
}

} // namespace norvana
