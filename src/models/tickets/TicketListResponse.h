#pragma once

#include "models/tickets/Ticket.h"
#include "utils/Json.h"

#include <QList>

namespace norvana {

// The reply of the ticket list.
struct TicketListResponse
{
    QList<Ticket> tickets;

    // Needs the array "tickets" and the integer "total"; throws TypFehler otherwise.
    static TicketListResponse ausJson(const Json& antwort);
};

} // namespace norvana
