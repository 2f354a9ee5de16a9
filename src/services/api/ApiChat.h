#pragma once

#include "services/network/HttpAntwort.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace norvana {

class ApiKern;

// One family of the REST client's endpoints, over the client's shared core.
class ApiChat
{
public:
    explicit ApiChat(ApiKern& kern);

    // Plain calls.
    QCoro::Task<Json> startChat(QString mitgliedernummer);
    QCoro::Task<Json> getChatMessages(qint64 conversationId, QString mitgliedernummer);
    QCoro::Task<Json> sendChatMessage(qint64 conversationId, QString mitgliedernummer, QString message);
    QCoro::Task<Json> reactToMessage(qint64 conversationId, qint64 messageId, QString mitgliedernummer,
                                     QString reaction);
    QCoro::Task<Json> getSupportStatus();
    // Wrapped: {"success": false, "message": "Mark read failed"}.
    QCoro::Task<Json> markMessagesRead(qint64 conversationId, QList<qint64> messageIds, QString mitgliedernummer);
    // Wrapped: {"success": false, "message": "Download failed"}.
    QCoro::Task<Json> downloadChatAttachment(qint64 attachmentId, QString mitgliedernummer);
    // Never throws: the reply object (also for an error status), else
    // {"success": false, "message": "Upload failed"}. Sends no token.
    QCoro::Task<Json> uploadChatAttachments(qint64 conversationId, QStringList dateien,
                                            std::optional<QString> message, QString mitgliedernummer);
    // The attachment stream's bytes, or nothing; an address that is not the
    // server's stream endpoint is refused without a request.
    QCoro::Task<std::optional<QByteArray>> chatAnhangStreamLaden(QString adresse);
    static bool chatStreamAdresseErlaubt(const QString& adresse);
    // Raw calls: exceptions rise, the caller decodes.
    QCoro::Task<HttpAntwort> webChatOffen();
    QCoro::Task<HttpAntwort> webChatAntworten(qint64 id, std::optional<int> zahl = std::nullopt);
    static Json webChatAntwortRumpf(qint64 id, std::optional<int> zahl);

private:
    ApiKern& m_kern;
};

} // namespace norvana
