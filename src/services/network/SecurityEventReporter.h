#pragma once

#include "services/network/CircuitBreakerEvent.h"
#include "services/network/SecurityEvent.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace norvana {

class DeviceKeyService;
class HttpClient;
class NetworkResilience;

// Records each trip of the API connection's circuit breaker as a security
// event (most often a network that intercepts TLS), merges repeats, keeps the
// queue in secure storage (schluessel::securityEventQueue, at most 200 events) and
// sends it in batches of 50 when the breaker closes again and at start. Never
// raises to its callers; every log line has the tag "SECURITY".
class SecurityEventReporter : public QObject
{
    Q_OBJECT
public:
    static constexpr int maxQueue = 200;
    static constexpr int batchSize = 50;
    static constexpr qint64 mergeWindowMs = 300000;
    static constexpr qint64 pushLimitMs = 15000;

    static std::unique_ptr<SecurityEventReporter> standard();
    // Tests make their own; null means the program's instances.
    explicit SecurityEventReporter(NetworkResilience* netz = nullptr, DeviceKeyService* geraet = nullptr,
                                   QObject* parent = nullptr);
    ~SecurityEventReporter() override;

    // The first call loads the stored queue, listens to the breaker and
    // starts a push; later calls only update the member number, platform and
    // OS version where given, and the app version. The device id stays.
    QCoro::Task<> start(QString appVersion, QString deviceId, std::optional<QString> platform = std::nullopt,
                        std::optional<QString> osVersion = std::nullopt,
                        std::optional<QString> mitgliedernummer = std::nullopt);
    // Merges the event into a queued one with its key seen within 300 s, or
    // appends it (dropping the oldest when full); then persists. Never pushes.
    QCoro::Task<> record(SecurityEvent event);

    // The queue, oldest first.
    QList<SecurityEvent> queue() const;
    bool started() const { return m_started; }
    bool pushing() const { return m_pushing; }
    std::optional<QString> mitgliedernummer() const { return m_mitgliedernummer; }
    std::optional<QString> appVersion() const { return m_appVersion; }
    std::optional<QString> platform() const { return m_platform; }
    std::optional<QString> osVersion() const { return m_osVersion; }
    std::optional<QString> deviceId() const { return m_deviceId; }

    // Single flight: sends the queue batch by batch until it is empty or a
    // batch fails; nothing without a device key.
    QCoro::Task<> _attemptPush();
    QCoro::Task<> _recordFromCircuit(CircuitBreakerEvent event);
    // "host: x" or "https://x/..." in an error text, else the API host.
    static QString _hostFromError(const QString& fehlerText);

signals:
    // A push attempt has ended (also when it found nothing to do).
    void pushBeendet();

private:
    using Eintrag = std::shared_ptr<SecurityEvent>;

    void _onCircuitEvent(const CircuitBreakerEvent& event);
    QCoro::Task<bool> _pushBatch(QList<Eintrag> batch);
    QCoro::Task<> _loadQueue();
    QCoro::Task<> _persistQueue();
    QCoro::Task<std::optional<QString>> _currentConnectionType();
    DeviceKeyService& geraet() const;
    NetworkResilience& netz() const;

    NetworkResilience* m_netz;
    DeviceKeyService* m_geraet;
    QList<Eintrag> m_queue;
    // Events of the batch on its way: repeats are not merged into them, so a
    // count that arrives while they are sent is not lost with them.
    QList<Eintrag> m_unterwegs;
    std::optional<QString> m_mitgliedernummer;
    std::optional<QString> m_appVersion;
    std::optional<QString> m_platform;
    std::optional<QString> m_osVersion;
    std::optional<QString> m_deviceId;
    bool m_pushing = false;
    bool m_started = false;
    std::unique_ptr<HttpClient> m_httpClient;
};

} // namespace norvana
