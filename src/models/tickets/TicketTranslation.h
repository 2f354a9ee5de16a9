#pragma once

#include "utils/Json.h"

#include <QString>
#include <optional>

namespace norvana {

// A ticket's subject and first message in the member's language.
struct TicketTranslation
{
    QString subject;
    std::optional<QString> originalSubject;
    bool subjectIsTranslated = false;
    QString message;
    std::optional<QString> originalMessage;
    bool messageIsTranslated = false;

    // Throws TypFehler when the value is no object or a key has the wrong type.
    static TicketTranslation ausJson(const Json& objekt);
};

} // namespace norvana
