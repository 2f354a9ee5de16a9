#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace norvana {

// Stands in for the ticket records until the ticket client is built: only
// what the dashboard's ticket list reads.
struct Ticket
{
    qint64 id = 0;
    QString subject;
    QString message;
    QString status = QStringLiteral("open");
    QString priority = QStringLiteral("medium");
    qint64 categoryId = 0;
    std::optional<QString> adminName;
    QDateTime createdAt;

    // None without an integer "id".
    static std::optional<Ticket> ausJson(const Json& j);
};

struct TicketListResponse
{
    QList<Ticket> tickets;

    // None unless "tickets" is a list of objects.
    static std::optional<TicketListResponse> ausJson(const Json& j);
};

} // namespace norvana
