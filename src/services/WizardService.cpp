#include "services/WizardService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"

#include <QPointer>

namespace norvana {

namespace {
const QString kUnterdrueckt = QStringLiteral("wizard_resume_suppressed");
} // namespace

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
    return Plattform::hole<Einstellungen>().wahrheit(kUnterdrueckt).value_or(false);
}

QCoro::Task<> WizardService::clearAutoResumeSuppression()
{
    Plattform::hole<Einstellungen>().entfernen(kUnterdrueckt);
    co_return;
}

} // namespace norvana
