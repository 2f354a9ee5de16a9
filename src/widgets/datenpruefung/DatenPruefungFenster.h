#pragma once

#include "services/tickets/GeteiltesErgebnis.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace norvana {

// Opens the data check that staff started for the member, one window at a
// time in the process. It waits for the attendance and travel pop-ups first;
// the dashboard's other steps wait for laufend().
class DatenPruefungFenster
{
public:
    using Lauf = GeteiltesErgebnis<bool>;

    static QCoro::Task<> zeigenFallsNoetig(QWidget* kontext);
    // The window in progress, or none; await it with Lauf::Warten{laufend()}.
    static std::shared_ptr<Lauf> laufend();

    // The member put the check off; set until the process ends or a data-check
    // push message resets it.
    static bool spaeterGewaehlt();
    static void setSpaeterGewaehlt(bool ja);

    static QCoro::Task<> _zeigen(QPointer<QWidget> kontext);
    // The pop-up to wait for first: the attendance question's run, else the
    // travel question's, else none.
    static std::shared_ptr<Lauf> _davor();
};

} // namespace norvana
