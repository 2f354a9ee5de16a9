#pragma once

#include "utils/MitgliedQuelle.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

class ApiKern;
class BatteryUsageService;
class DeviceKeyService;
class HttpClient;
class Zeitgeber;

// Asks the server at a slow, energy-stretched period whether new ticket
// notifications wait for the member; a fallback to the live channel.
class TicketNotificationService : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kBasisMs = 900000;

    static std::unique_ptr<TicketNotificationService> standard();
    // client: the poll's client (default: the pinned client).
    TicketNotificationService(ApiKern* api, DeviceKeyService* geraete, BatteryUsageService* akku,
                              std::unique_ptr<HttpClient> client = nullptr, QObject* parent = nullptr);
    ~TicketNotificationService() override;

    // Completes after the first poll; ignored while running.
    // wer names the member at each poll.
    QCoro::Task<> start(MitgliedQuelle wer);
    void stop();

    bool laeuft() const { return m_laeuft; }
    // The period the timer runs at, 0 while stopped.
    qint64 periode() const;

    QCoro::Task<> _pollNotifications();

signals:
    // The server's count, for every poll that reports one above 0.
    void notificationStream(int anzahl);

private:
    ApiKern* m_api;
    DeviceKeyService* m_geraete;
    BatteryUsageService* m_akku;
    std::unique_ptr<HttpClient> m_client;
    std::unique_ptr<Zeitgeber> m_timer;
    bool m_laeuft = false;
    MitgliedQuelle m_wer;
};

} // namespace norvana
