#include "services/chat/ChatService.h"

#include "services/Dienste.h"
#include "services/NotificationService.h"
#include "services/api/ApiService.h"
#include "services/network/OfflineWaechter.h"
#include "utils/Zeitgeber.h"

#include <QWebSocket>

namespace norvana {

struct ChatService::Versuch
{
};

std::unique_ptr<ChatService> ChatService::standard()
{
    return std::make_unique<ChatService>(&Dienste::hole<ApiService>(), &Dienste::hole<NotificationService>(),
                                         &Dienste::hole<OfflineWaechter>());
}

ChatService::ChatService(ApiKern* api, NotificationService* hinweise, OfflineWaechter* netz, QUrl adresse,
                         QObject* parent)
    : QObject(parent), m_api(api), m_hinweise(hinweise), m_netz(netz),
      m_adresse(adresse.isEmpty() ? liveAdresse() : adresse)
{
}

ChatService::~ChatService() = default;

QUrl ChatService::liveAdresse() { return {}; }

QCoro::Task<bool> ChatService::connect(QString, bool) { co_return false; }
void ChatService::disconnect() {}
void ChatService::joinConversation(qint64) {}
void ChatService::leaveConversation(qint64) {}
void ChatService::sendMessage(qint64, QString) {}
void ChatService::sendTyping(qint64) {}
void ChatService::sendReadReceipt(qint64, QList<qint64>) {}
void ChatService::sendReactionUpdate(qint64, qint64, QString) {}
void ChatService::sendCallOffer(qint64, QString, QString) {}
void ChatService::sendCallAnswer(qint64, QString, QString) {}
void ChatService::sendCallReject(qint64, QString) {}
void ChatService::sendCallEnd(qint64) {}
void ChatService::sendIceCandidate(qint64, QString, QString, int) {}
void ChatService::sendRemoteAnswer(qint64, QString, QString, bool, QStringList, bool) {}
void ChatService::sendRemoteReject(qint64, QString) {}
void ChatService::sendRemoteEnd(qint64) {}
void ChatService::sendRemoteIce(qint64, QString, QString, int) {}
bool ChatService::anrufSignalWeitergeben(const Json&) { return false; }
bool ChatService::reconnectGeplant() const { return false; }

} // namespace norvana
