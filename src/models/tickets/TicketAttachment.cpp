#include "models/tickets/TicketAttachment.h"
#include "models/tickets/Ticket.h"
#include "utils/Uhr.h"

namespace norvana {

QString TicketAttachment::filesizeDisplay() const
{
    if (filesize < 1024)
        return QString::number(filesize) + QStringLiteral("B");
    if (filesize < 1048576)
        return QString::number(static_cast<double>(filesize) / 1024.0, 'f', 1) + QStringLiteral("KB");
    return QString::number(static_cast<double>(filesize) / 1048576.0, 'f', 1) + QStringLiteral("MB");
}

TicketAttachment TicketAttachment::ausJson(const Json& wert)
{
    using namespace ticketjson;
    const Json& o = objekt(wert, "attachment");
    TicketAttachment a;
    a.id = ganzzahl(o, "id").value_or(0);
    a.originalFilename = text(o, "original_filename").value_or(QString());
    a.filesize = ganzzahl(o, "filesize").value_or(0);
    a.uploadedAt = zeit(o, "uploaded_at").value_or(Uhr::jetzt());
    (void)ganzzahl(o, "ticket_id");
    (void)text(o, "stored_filename");
    return a;
}

} // namespace norvana
