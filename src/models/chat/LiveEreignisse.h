#pragma once

#include "utils/Json.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace norvana {

// The records made from the live channel's incoming frames. Each ausJson
// reads one frame object and throws a TypFehler when a key it checks has
// another kind (also the keys it keeps nowhere); an absent or null key takes
// its default.

// "new_message".
struct ChatMessage
{
    qint64 id = 0;
    qint64 conversationId = 0;
    qint64 senderId = 0;
    // Text form of "sender_mitgliedernummer"; empty when absent. Tells the
    // member's own echo apart from staff who share the member's name.
    QString senderMitgliedernummer;
    QString senderName;
    QString senderRole;
    bool isAdmin = false;
    // The translation when the server sent a non-empty one, else the original.
    QString message;
    // The local time of reading when the server's time is missing or unreadable.
    QDateTime createdAt;
    bool automatischeAntwort = false;

    static ChatMessage ausJson(const Json& frame);
};

// "typing"; it carries no conversation.
struct TypingEvent
{
    QString userName;
    bool isAdmin = false;

    static TypingEvent ausJson(const Json& frame);
};

struct CallOfferEvent
{
    qint64 conversationId = 0;
    QString callerId;
    QString callerName;
    QString sdp;
    QString sdpType = QStringLiteral("offer");

    static CallOfferEvent ausJson(const Json& frame);
};

struct CallAnswerEvent
{
    qint64 conversationId = 0;
    QString answererName;
    QString sdp;
    QString sdpType = QStringLiteral("answer");

    static CallAnswerEvent ausJson(const Json& frame);
};

struct CallRejectedEvent
{
    qint64 conversationId = 0;
    QString reason = QStringLiteral("rejected");

    static CallRejectedEvent ausJson(const Json& frame);
};

struct CallEndedEvent
{
    qint64 conversationId = 0;

    static CallEndedEvent ausJson(const Json& frame);
};

struct IceCandidateEvent
{
    qint64 conversationId = 0;
    QString candidate;
    QString sdpMid;
    int sdpMlineIndex = 0;

    static IceCandidateEvent ausJson(const Json& frame);
};

struct RemoteOfferEvent
{
    qint64 conversationId = 0;
    // "controller_id", else "caller_id".
    QString controllerId;
    // "controller_name", else "caller_name".
    QString controllerName;
    QString sdp;
    QString sdpType = QStringLiteral("offer");

    static RemoteOfferEvent ausJson(const Json& frame);
};

// Only says that such a frame arrived.
struct RemoteAnswerEvent
{
    static RemoteAnswerEvent ausJson(const Json& frame);
};

// Only says that such a frame arrived.
struct RemoteRejectedEvent
{
    static RemoteRejectedEvent ausJson(const Json& frame);
};

struct RemoteEndedEvent
{
    qint64 conversationId = 0;

    static RemoteEndedEvent ausJson(const Json& frame);
};

struct RemoteIceEvent
{
    qint64 conversationId = 0;
    QString candidate;
    QString sdpMid;
    int sdpMlineIndex = 0;

    static RemoteIceEvent ausJson(const Json& frame);
};

struct ReadReceiptEvent
{
    qint64 conversationId = 0;
    QList<qint64> messageIds;
    QString status = QStringLiteral("delivered");
    // Message id as text to its expiry text, or none where the server sent null.
    QMap<QString, std::optional<QString>> expires;

    static ReadReceiptEvent ausJson(const Json& frame);
};

struct MessageExpiredEvent
{
    qint64 conversationId = 0;
    QList<qint64> messageIds;

    static MessageExpiredEvent ausJson(const Json& frame);
};

struct ReactionUpdateEvent
{
    qint64 conversationId = 0;
    qint64 messageId = 0;
    // The reaction's wire name; none when it was removed.
    std::optional<QString> reaction;

    static ReactionUpdateEvent ausJson(const Json& frame);
};

struct NewDeviceLoginEvent
{
    QString deviceName = QStringLiteral("Unbekanntes Gerät");
    QString ipAddress = QStringLiteral("Unbekannt");

    static NewDeviceLoginEvent ausJson(const Json& frame);
};

struct TicketNotificationEvent
{
    qint64 ticketId = 0;
    QString title = QStringLiteral("Ticket Update");
    QString message;

    static TicketNotificationEvent ausJson(const Json& frame);
};

} // namespace norvana
