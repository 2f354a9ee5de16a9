#include "models/Ticket.h"
#include "utils/Uhr.h"

namespace norvana {

std::optional<Ticket> Ticket::ausJson(const Json& j)
{
    const std::optional<qint64> id = json::ganzzahl(j, "id");
    if (!id)
        return std::nullopt;
    Ticket t;
    t.id = *id;
    t.subject = json::text(j, "subject").value_or(QString());
    t.message = json::text(j, "message").value_or(QString());
    t.status = json::text(j, "status").value_or(t.status);
    t.priority = json::text(j, "priority").value_or(t.priority);
    t.categoryId = json::ganzzahl(j, "category_id").value_or(0);
    t.adminName = json::text(j, "admin_name");
    const QDateTime erstellt = QDateTime::fromString(json::text(j, "created_at").value_or(QString()), Qt::ISODate);
    t.createdAt = erstellt.isValid() ? erstellt : Uhr::jetzt();
    return t;
}

std::optional<TicketListResponse> TicketListResponse::ausJson(const Json& j)
{
    const Json* liste = json::feld(j, "tickets");
    if (!liste || !liste->is_array())
        return std::nullopt;
    TicketListResponse r;
    for (const Json& e : *liste) {
        if (!e.is_object())
            return std::nullopt;
        if (std::optional<Ticket> t = Ticket::ausJson(e))
            r.tickets << *t;
    }
    return r;
}

} // namespace norvana
