#pragma once

#include "services/aufgaben/AufgabenDienst.h"
#include "services/vollmacht/KkVollmachtDienst.h"

namespace norvana {

class BenachrichtigungSteuerung;
class WetterHinweiseSteuerung;

// The server side of the dashboard's questions, made over the program's one
// REST client, so that the dashboard's widgets never hold it themselves.
namespace dashboardFragenDienste {

// Unowned: the dialog that shows it takes it.
BenachrichtigungSteuerung* benachrichtigung();
WetterHinweiseSteuerung* wetterHinweise();
KkVollmachtDienst vollmacht();
AufgabenDienst aufgaben();

} // namespace dashboardFragenDienste

} // namespace norvana
