#pragma once

#include "services/network/HttpClient.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace norvana {

class HttpClient;

// The installation's identity at the server: registers the device on first
// start, validates the stored key on later starts, registers again when the
// server revoked the key. Requests go over the pinned client directly (not
// through the circuit breaker). Every log line has the tag "DEVICE".
class DeviceKeyService : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<DeviceKeyService> standard();
    // Tests make their own (client: default a pinned client with default time-outs).
    explicit DeviceKeyService(std::unique_ptr<HttpClient> client = nullptr, QObject* parent = nullptr);
    ~DeviceKeyService() override;

    // Start-up (first thing of ApiService::initialize): true when a key is in use.
    QCoro::Task<bool> initialize();
    // Sends the extended device data on its own (the dashboard's timer).
    QCoro::Task<> updateExtendedData();

    // The server's key for the "X-Device-Key" header; read it afresh for each request.
    std::optional<QString> deviceKey() const { return m_deviceKey; }
    std::optional<QString> deviceId() const { return m_deviceId; }

    // Interface names that count as VPN (prefix of the lower-cased name).
    static bool istVpnName(const QString& name);
    // "WIN_" + the first 32 hex digits of SHA-256 of "{computer}|{machineId}|{user}";
    // "WIN_" + a random UUID's 32 hex digits when the device cannot be read.
    static QString _generateDeviceId();
    // device_name, platform, device_type, os_version, in this order.
    static QList<QPair<QString, QString>> _getDeviceInfo();

    QCoro::Task<Json> _collectExtendedDeviceData();

private:
    QCoro::Task<bool> _registerDevice();
    QCoro::Task<bool> _validateDeviceKey();
    QCoro::Task<> _clearDeviceKey();
    void _ensureVersion();
    HttpClient& client();

    std::unique_ptr<HttpClient> m_client;
    std::optional<QString> m_deviceKey;
    std::optional<QString> m_deviceId;
    QString m_appVersion = QStringLiteral("unknown");
};

} // namespace norvana
