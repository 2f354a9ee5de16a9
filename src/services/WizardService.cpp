#include "services/WizardService.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Schluessel.h"
#include "services/platform/Plattform.h"

#include <QPointer>

namespace norvana {

namespace {
WizardService* g_ersatz = nullptr;
} // namespace

WizardService& WizardService::instance()
{
    if (g_ersatz)
        return *g_ersatz;
    static WizardService dienst;
    return dienst;
}

void WizardService::setzeInstanz(WizardService* dienst)
{
    g_ersatz = dienst;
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
