#pragma once

#include "models/aufgaben/MitgliedAufgabe.h"
#include "services/aufgaben/AufgabeLink.h"
#include "services/aufgaben/AufgabenDienst.h"

#include <QCoroTask>
#include <functional>
#include <optional>

class QWidget;

namespace norvana {

// The one way into a task of any kind: pushes the kind's screen and completes
// with true when the task changed there.
QCoro::Task<bool> aufgabeSeiteOeffnen(QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe aufgabe);

// The task a link names, opened: a request kind falls back to the member's
// current request of that kind, a task that cannot be loaded to the task
// list. neuLaden is the caller's task reload.
QCoro::Task<> aufgabeAusLinkOeffnen(QWidget* kontext, AufgabenDienst dienst, aufgaben::AufgabeLinkZiel ziel,
                                    std::function<void()> neuLaden);

// The sick-note task's screen.
QCoro::Task<std::optional<bool>> krankmeldungOeffnen(QWidget* kontext, AufgabenDienst dienst, MitgliedAufgabe aufgabe);

} // namespace norvana
