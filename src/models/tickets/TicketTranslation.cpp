#include "models/tickets/TicketTranslation.h"
#include "models/tickets/Ticket.h"

namespace norvana {

TicketTranslation TicketTranslation::ausJson(const Json& wert)
{
    using namespace ticketjson;
    const Json& o = objekt(wert, "ticket_translation");
    TicketTranslation t;
    t.subject = text(o, "subject").value_or(QString());
    t.originalSubject = text(o, "original_subject");
    t.subjectIsTranslated = nurWahr(o, "subject_is_translated");
    t.message = text(o, "message").value_or(QString());
    t.originalMessage = text(o, "original_message");
    t.messageIsTranslated = nurWahr(o, "message_is_translated");
    return t;
}

} // namespace norvana
