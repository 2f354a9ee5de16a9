#pragma once

#include "services/aufgaben/AufgabenDienst.h"

#include <QCoroTask>
#include <functional>

class QWidget;

namespace norvana {

// Once a weekday, the first task that is due at the start opens by itself.
class AufgabeStartFrage
{
public:
    // Never fails; neuLaden runs when the opened task changed.
    static QCoro::Task<> zeigenFallsNoetig(QWidget* kontext, AufgabenDienst dienst, std::function<void()> neuLaden);
};

} // namespace norvana
