#pragma once

#include "models/termine/Termin.h"

#include <QCoroTask>
#include <QString>

namespace norvana {

class TerminService;

// The server's word on a meeting-point answer: accepted, or not with its message.
struct TreffpunktAntwort
{
    bool ok = false;
    QString meldung; // the reply's "message" as text, empty when it has none
};

// Sends the meeting kind and note for the appointment (for its participant
// when it is another member's). Transport errors and time-outs reach the caller.
QCoro::Task<TreffpunktAntwort> treffpunktSenden(TerminService& dienst, Termin termin, int nummer, QString text);

} // namespace norvana
