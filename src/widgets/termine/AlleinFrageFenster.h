#pragma once

#include "services/tickets/GeteiltesErgebnis.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

namespace norvana {

// The pop-up that asks about today's open attendance questions in one dialog
// ("allein-fenster"). One run at a time in the process: a call while one runs
// awaits that run. The travel pop-ups and the data check wait for laufend().
class AlleinFrageFenster
{
public:
    // Completes when the run is over: nothing was due, the dialog was closed, or it failed.
    using Lauf = GeteiltesErgebnis<bool>;

    static QCoro::Task<> zeigenFallsNoetig(QWidget* kontext, QString mitgliedernummer);
    // The run in progress, or none; await it with Lauf::Warten{laufend()}.
    static std::shared_ptr<Lauf> laufend();

    // Loads today's appointments and shows the dialog when one qualifies.
    // Errors end it quietly with a line on the debug console.
    static QCoro::Task<> _zeigen(QPointer<QWidget> kontext, QString mitgliedernummer);
};

} // namespace norvana
