#pragma once

#include "services/tickets/GeteiltesErgebnis.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace norvana {

// The travel pop-ups: one dialog for staff's open travel questions, then one
// for each prepared route not shown before on this installation. One run at a
// time in the process: a call while one runs awaits that run. It waits for a
// running attendance run first; the data check waits for laufend().
class AnreiseFenster
{
public:
    // Completes when the run is over: nothing was open, the dialogs were closed, or it failed.
    using Lauf = GeteiltesErgebnis<bool>;

    static QCoro::Task<> zeigenFallsNoetig(QWidget* kontext);
    // The run in progress, or none; await it with Lauf::Warten{laufend()}.
    static std::shared_ptr<Lauf> laufend();

    // Errors end it quietly with a line on the debug console ("[AnreiseFenster] ").
    static QCoro::Task<> _zeigen(QPointer<QWidget> kontext);
};

} // namespace norvana
