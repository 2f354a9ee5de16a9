#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QString>

namespace norvana {

// One file attached to a ticket.
struct TicketAttachment
{
    qint64 id = 0;
    QString originalFilename;
    qint64 filesize = 0;
    QDateTime uploadedAt;

    // 512B, 1.5KB, 2.0MB: no blank before the unit, always a decimal point.
    QString filesizeDisplay() const;

    // Throws TypFehler when the entry is no object or a key has the wrong type.
    static TicketAttachment ausJson(const Json& objekt);
};

} // namespace norvana
