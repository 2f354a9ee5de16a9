#include "models/tickets/TicketListResponse.h"
#include "utils/TypFehler.h"

namespace norvana {

namespace {

const Json& ticketListe(const Json& antwort, const char* key)
{
    const Json* f = json::feld(antwort, key);
    if (!f || !f->is_array())
        throw TypFehler(QStringLiteral("\"%1\" is missing or no list").arg(QString::fromLatin1(key)));
    return *f;
}

} // namespace

TicketListResponse TicketListResponse::ausJson(const Json& antwort)
{
    TicketListResponse r;
    for (const Json& eintrag : ticketListe(antwort, "tickets"))
        r.tickets.push_back(Ticket::ausJson(eintrag));
    const Json* gesamt = json::feld(antwort, "total");
    if (!gesamt || !gesamt->is_number_integer())
        throw TypFehler(QStringLiteral("\"total\" is missing or no integer"));
    return r;
}

} // namespace norvana
