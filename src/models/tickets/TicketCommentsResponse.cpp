#include "models/tickets/TicketCommentsResponse.h"
#include "models/tickets/Ticket.h"
#include "utils/TypFehler.h"

namespace norvana {

namespace {

const Json& liste(const Json& antwort, const char* key)
{
    const Json* f = json::feld(antwort, key);
    if (!f || !f->is_array())
        throw TypFehler(QStringLiteral("\"%1\" is missing or no list").arg(QString::fromLatin1(key)));
    return *f;
}

} // namespace

TicketCommentsResponse TicketCommentsResponse::ausJson(const Json& antwort)
{
    TicketCommentsResponse r;
    for (const Json& eintrag : liste(antwort, "comments")) {
        TicketComment c = TicketComment::ausJson(eintrag);
        // Staff notes never reach the member, whatever the server sends.
        if (!TicketComment::istIntern(eintrag))
            r.comments.push_back(std::move(c));
    }
    for (const Json& eintrag : liste(antwort, "attachments"))
        r.attachments.push_back(TicketAttachment::ausJson(eintrag));
    const Json* uebersetzung = json::feld(antwort, "ticket_translation");
    if (uebersetzung && !uebersetzung->is_null())
        r.ticketTranslation = TicketTranslation::ausJson(*uebersetzung);
    (void)ticketjson::text(antwort, "user_language");
    return r;
}

} // namespace norvana
