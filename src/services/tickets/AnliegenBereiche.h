#pragma once

#include "models/tickets/Ticket.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace norvana {

// The three areas of the ticket list; the value names also end the keys of
// the area buttons ("anliegen-bereich-neu").
enum class AnliegenBereich { neu, inBearbeitung, erledigt };

// "open" is new, "done" is done, every other status is in progress.
AnliegenBereich anliegenBereichVon(const QString& status);
// The member's turn: "waiting_member" or "waiting_documents".
bool anliegenSieSindDran(const QString& status);
// The tickets of one area in list order; in progress lists the member's turn
// first.
QList<Ticket> anliegenImBereich(const QList<Ticket>& tickets, AnliegenBereich bereich);
// The first area that holds a ticket (in progress, new, done); new when none.
AnliegenBereich anliegenStartBereich(const QList<Ticket>& tickets);

} // namespace norvana

Q_DECLARE_METATYPE(norvana::AnliegenBereich)
