#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace norvana {

// One comment of a ticket, possibly translated into the member's language.
struct TicketComment
{
    qint64 id = 0;
    QString userName;
    QString userRole;
    QString comment;
    QDateTime createdAt;
    std::optional<QString> originalComment;
    bool isTranslated = false;

    // Throws TypFehler when the entry is no object or a key has the wrong type.
    static TicketComment ausJson(const Json& objekt);
    // "is_internal" 1 or true: staff notes the member must not see.
    static bool istIntern(const Json& objekt);
};

} // namespace norvana
