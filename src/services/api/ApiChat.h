#pragma once

#include "services/api/ApiErgebnis.h"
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
struct ChatAntwortKopf;
struct ChatDownloadAntwort;
struct ChatGelesenAntwort;
struct ChatSendeAntwort;
struct ChatStartAntwort;
struct ChatUploadAntwort;
struct ChatVerlaufAntwort;
struct SupportStatusAntwort;

// One family of the REST client's endpoints, over the client's shared core.
class ApiChat
{
public:
    explicit ApiChat(ApiKern& kern);

    // The records read the whole reply, its "success" and "message" included.
    // Plain calls: a reply that is no object or no JSON rises.
    QCoro::Task<ApiErgebnis<ChatStartAntwort>> startChat(QString mitgliedernummer);
    QCoro::Task<ApiErgebnis<ChatVerlaufAntwort>> getChatMessages(qint64 conversationId, QString mitgliedernummer);
    QCoro::Task<ApiErgebnis<ChatSendeAntwort>> sendChatMessage(qint64 conversationId, QString mitgliedernummer,
                                                               QString message);
    QCoro::Task<ApiErgebnis<ChatAntwortKopf>> reactToMessage(qint64 conversationId, qint64 messageId,
                                                             QString mitgliedernummer, QString reaction);
    QCoro::Task<ApiErgebnis<SupportStatusAntwort>> getSupportStatus();
    // Wrapped: a failure reads as the reply {"success": false, "message": "Mark read failed"}.
    QCoro::Task<ApiErgebnis<ChatGelesenAntwort>> markMessagesRead(qint64 conversationId, QList<qint64> messageIds,
                                                                  QString mitgliedernummer);
    // Wrapped: {"success": false, "message": "Download failed"}.
    QCoro::Task<ApiErgebnis<ChatDownloadAntwort>> downloadChatAttachment(qint64 attachmentId, QString mitgliedernummer);
    // Never throws: the reply object (also for an error status), else
    // {"success": false, "message": "Upload failed"}. Sends no token.
    QCoro::Task<ApiErgebnis<ChatUploadAntwort>> uploadChatAttachments(qint64 conversationId, QStringList dateien,
                                                                      std::optional<QString> message,
                                                                      QString mitgliedernummer);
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
