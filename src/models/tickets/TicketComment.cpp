#include "models/tickets/TicketComment.h"
#include "models/tickets/Ticket.h"
#include "utils/Uhr.h"

namespace norvana {

bool TicketComment::istIntern(const Json& objekt)
{
    const Json* f = json::feld(objekt, "is_internal");
    if (!f)
        return false;
    if (f->is_boolean())
        return f->get<bool>();
    return f->is_number_integer() && f->get<qint64>() == 1;
}

TicketComment TicketComment::ausJson(const Json& wert)
{
    using namespace ticketjson;
    const Json& o = objekt(wert, "comment");
    TicketComment c;
    c.id = ganzzahl(o, "id").value_or(0);
    c.userName = text(o, "user_name").value_or(QString());
    c.userRole = text(o, "user_role").value_or(QString());
    c.comment = text(o, "comment").value_or(QString());
    c.createdAt = zeit(o, "created_at").value_or(Uhr::jetzt());
    c.originalComment = text(o, "original_comment");
    c.isTranslated = nurWahr(o, "is_translated");
    (void)ganzzahl(o, "ticket_id");
    (void)text(o, "user_nummer");
    (void)text(o, "user_mitgliedernummer");
    return c;
}

} // namespace norvana
