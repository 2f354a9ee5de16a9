#pragma once

#include "models/tickets/TicketAttachment.h"
#include "models/tickets/TicketComment.h"
#include "models/tickets/TicketTranslation.h"
#include "utils/Json.h"

#include <optional>
#include <vector>

namespace norvana {

// The reply of a ticket's comment list: comments, attachments and the
// ticket's own translation.
struct TicketCommentsResponse
{
    // Internal comments are left out.
    std::vector<TicketComment> comments;
    std::vector<TicketAttachment> attachments;
    std::optional<TicketTranslation> ticketTranslation;

    // Needs the arrays "comments" and "attachments"; throws TypFehler otherwise.
    static TicketCommentsResponse ausJson(const Json& antwort);
};

} // namespace norvana
