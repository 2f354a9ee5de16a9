#include "services/dashboard/DashboardFragenDienste.h"
#include "services/Dienste.h"
#include "services/api/ApiService.h"
#include "services/nachfragen/BenachrichtigungSteuerung.h"
#include "services/wetter/WetterHinweiseSteuerung.h"

namespace norvana::dashboardFragenDienste {

BenachrichtigungSteuerung* benachrichtigung()
{
    return new BenachrichtigungSteuerung(&Dienste::hole<ApiService>());
}

WetterHinweiseSteuerung* wetterHinweise()
{
    return new WetterHinweiseSteuerung(&Dienste::hole<ApiService>());
}

KkVollmachtDienst vollmacht()
{
    return KkVollmachtDienst(&Dienste::hole<ApiService>());
}

AufgabenDienst aufgaben()
{
    return AufgabenDienst(&Dienste::hole<ApiService>());
}

} // namespace norvana::dashboardFragenDienste
