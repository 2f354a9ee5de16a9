#include "services/account/WizardService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"

#include <QPointer>

namespace norvana {

std::unique_ptr<WizardService> WizardService::standard()
{
    return std::make_unique<WizardService>();
}

QCoro::Task<std::optional<WizardStatusProbe>> WizardService::checkUserStatus()
{
    co_return std::nullopt;
}

bool WizardService::isAutoResumeSuppressed()
{
    return schluessel::wizardResumeSuppressed.lesen(Plattform::hole<Einstellungen>());
}

QCoro::Task<> WizardService::clearAutoResumeSuppression()
{
    schluessel::wizardResumeSuppressed.entfernen(Plattform::hole<Einstellungen>());
    co_return;
}

} // namespace norvana
