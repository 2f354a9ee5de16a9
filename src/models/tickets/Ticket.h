#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace norvana {

// One of the member's tickets (concerns), as the list reply carries it.
// Values of the wrong JSON type make the whole reply unusable, so the types
// are checked even for keys the client does not show.
struct Ticket
{
    qint64 id = 0;
    QString subject;
    QString message;
    QString status = QStringLiteral("open");
    QString priority = QStringLiteral("medium");
    std::optional<qint64> categoryId;
    std::optional<QString> categoryName;
    std::optional<QString> adminName;
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<QDateTime> closedAt;
    std::optional<QString> originalSubject;
    bool subjectIsTranslated = false;

    // Throws TypFehler when the entry is no object or a key has the wrong type.
    static Ticket ausJson(const Json& objekt);
};

namespace ticketjson {

// Readers shared by the ticket records: absent and null alike give nullopt,
// any other type throws TypFehler naming the key.
std::optional<qint64> ganzzahl(const Json& objekt, const char* key);
std::optional<QString> text(const Json& objekt, const char* key);
// Yes only for JSON true; other types are accepted and read as no.
bool nurWahr(const Json& objekt, const char* key);
// A text that parses as a date-time (local time), else nullopt; a non-text throws.
std::optional<QDateTime> zeit(const Json& objekt, const char* key);
// The object itself; TypFehler for anything else.
const Json& objekt(const Json& wert, const char* was);

} // namespace ticketjson

} // namespace norvana
