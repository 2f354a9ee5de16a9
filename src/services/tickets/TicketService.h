#pragma once

#include "models/Ticket.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

namespace norvana {

class ApiKern;

// Stands in for the ticket client until it is built: only the member's
// ticket list, over the REST client's transport.
class TicketService : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<TicketService> standard();
    explicit TicketService(ApiKern* api, QObject* parent = nullptr);

    // None without a token, for a status other than 200, a reply whose
    // "success" is not true, and any failure. Never throws.
    QCoro::Task<std::optional<TicketListResponse>> getMyTickets(QString mitgliedernummer);

private:
    QPointer<ApiKern> m_api;
};

} // namespace norvana
