#pragma once

#include "models/Ticket.h"

#include <QList>

namespace norvana {

// Stands in for the concern areas of the ticket list until the tickets page
// is built.
enum class AnliegenBereich { neu, inBearbeitung, erledigt };

// The member's turn: "waiting_member" or "waiting_documents".
bool anliegenSieSindDran(const QString& status);
// The first area that holds a ticket (in progress, new, done); new when none.
AnliegenBereich anliegenStartBereich(const QList<Ticket>& tickets);

} // namespace norvana
