#pragma once

#include "models/tickets/TicketAttachment.h"
#include "models/tickets/TicketComment.h"
#include "models/tickets/TicketCommentsResponse.h"
#include "models/tickets/TicketListResponse.h"
#include "services/network/HttpAnfrage.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace norvana {

class ApiKern;
class DeviceKeyService;
class HttpClient;
class LoggerService;

// The member's tickets on the association's server: list, comments,
// attachments. Its own pinned client, its own headers from the access token
// and the device key; never refreshes the token, never retries. Every call
// catches its own errors and gives nullopt for any failure.
// The program's one instance: Dienste::hole<TicketService>().
class TicketService
{
public:
    static constexpr int kDownloadZeitMs = 30000;

    static std::unique_ptr<TicketService> standard();
    // client: default a pinned client with its default time-outs.
    TicketService(ApiKern* api, DeviceKeyService* geraete, LoggerService* log,
                  std::unique_ptr<HttpClient> client = nullptr);
    ~TicketService();
    TicketService(const TicketService&) = delete;
    TicketService& operator=(const TicketService&) = delete;

    QCoro::Task<std::optional<TicketListResponse>> getMyTickets(QString mitgliedernummer);
    QCoro::Task<std::optional<TicketCommentsResponse>> getComments(QString mitgliedernummer, qint64 ticketId);
    QCoro::Task<std::optional<TicketComment>> addComment(QString comment, QString mitgliedernummer, qint64 ticketId);
    QCoro::Task<std::optional<TicketAttachment>> uploadAttachment(QString pfad, QString mitgliedernummer,
                                                                  qint64 ticketId);
    // The path of the saved file, in a new folder of its own below the
    // program's private temporary folder (removed when the program ends).
    QCoro::Task<std::optional<QString>> downloadAttachment(qint64 attachmentId, QString mitgliedernummer,
                                                           QString fileName);

    // The local name for a server-given file name: the last path piece,
    // without characters Windows refuses and names it reserves; "anhang" when
    // nothing is left.
    static QString dateiName(const QString& name);
    // "NORVANA-Mitglieder-<system>/1.0".
    static QByteArray userAgent();
    // The folder the downloads go to (created on first download), empty before.
    QString ablage() const;
    // Removes the folder with every download in it (sign-out); the next
    // download makes a new one.
    void ablageLeeren();

private:
    HttpKopfzeilen kopfzeilen(const QString& token) const;
    QByteArray geraeteSchluessel() const;
    void protokoll(const QString& zeile) const;

    ApiKern* m_api;
    DeviceKeyService* m_geraete;
    LoggerService* m_log;
    std::shared_ptr<HttpClient> m_client;
    std::shared_ptr<bool> m_lebt = std::make_shared<bool>(true);
    std::unique_ptr<QTemporaryDir> m_ablage;
};

} // namespace norvana
