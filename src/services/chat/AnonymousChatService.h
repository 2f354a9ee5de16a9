#pragma once

#include "models/chat/LiveEreignisse.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class QRandomGenerator;

namespace norvana {

class HttpClient;

// An opened anonymous chat: the number the visitor has on the live channel,
// the name shown in the header, the conversation and the session's own token
// (the live channel authenticates with it, never with a member's token).
struct AnonymousChatSession
{
    QString mitgliedernummer;
    QString name;
    qint64 conversationId = 0;
    QString token;
};

// Whether a text is a visitor id the server accepts (surrounding white space ignored).
bool anonymeIdGueltig(const std::optional<QString>& wert);
// The stored text when it is acceptable, else 16 random bytes as 32 lower-case hex digits.
QString anonymeIdWaehlen(const std::optional<QString>& gespeichert, QRandomGenerator& zufall);

// Client of the server's public chat for visitors who are not signed in: no
// member number, no tokens, no device key; one visitor id per installation.
// Never throws: failures give none or an empty list and an error line (tag "AnonChat").
// Reached through Dienste::hole<AnonymousChatService>().
class AnonymousChatService
{
public:
    static constexpr std::chrono::milliseconds initZeitLimit{15000};
    static constexpr std::chrono::milliseconds messagesZeitLimit{10000};
    static constexpr std::chrono::milliseconds sendZeitLimit{15000};

    static std::unique_ptr<AnonymousChatService> standard();
    // client: the pinned HTTPS client, kept for the service's life.
    explicit AnonymousChatService(std::unique_ptr<HttpClient> client);
    ~AnonymousChatService();

    QCoro::Task<QString> ensureId();
    QCoro::Task<std::optional<AnonymousChatSession>> startSession();
    // The server's message objects newer than lastMessageId, in its order.
    QCoro::Task<QList<Json>> fetchMessages(qint64 conversationId, qint64 lastMessageId);
    // The same messages as records of the conversation.
    QCoro::Task<QList<ChatMessage>> fetchNachrichten(qint64 conversationId, qint64 lastMessageId);
    // One message object of the server as a record; a missing or unreadable time is now.
    static ChatMessage nachrichtAusItem(const Json& item, qint64 conversationId);
    // The new message's id; none on failure or when the reply names none.
    QCoro::Task<std::optional<qint64>> sendMessage(qint64 conversationId, QString message);

private:
    std::unique_ptr<HttpClient> m_client;
    std::optional<QString> m_id;
};

} // namespace norvana
