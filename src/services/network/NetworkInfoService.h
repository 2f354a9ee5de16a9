#pragma once

#include "utils/Json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <memory>

namespace norvana {

// What the heartbeat and the live chat tell about the connection: its kind
// from the operating system and the latency of a HEAD request to the server,
// measured at most every 300 s. The probe uses the system trust store and
// bypasses the circuit breaker and the telemetry count.
class NetworkInfoService : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 messAlterMs = 300000;
    // Connecting to the server (the probe's own client).
    static constexpr qint64 verbindungsFristMs = 5000;
    // The whole probe, so that a stalled reply cannot hold a beat.
    static constexpr qint64 messFristMs = 10000;

    static std::unique_ptr<NetworkInfoService> standard();
    // Tests make their own; the program's is in Dienste.
    explicit NetworkInfoService(QObject* parent = nullptr);

    // {"connection_type", "latency_ms", "quality", "timestamp"} in this order.
    QCoro::Task<Json> getNetworkInfo();
    // Milliseconds, or -1 when the probe failed.
    QCoro::Task<int> measureLatency();
    // "wifi", "mobile", "ethernet", "vpn", "none" or "unknown".
    QCoro::Task<QString> getConnectionType();

    // "offline" below 0, "good" up to 99, "medium" up to 300, "poor" above.
    static QString qualityFor(int latencyMs);
    // The preferred kind among the platform's results: wifi, mobile,
    // ethernet, vpn, none; nullopt when none of them is there.
    static std::optional<QString> bevorzugteArt(const QStringList& ergebnisse);

    QString connectionType() const { return m_connectionType; }
    int latencyMs() const { return m_latencyMs; }
    std::optional<QDateTime> lastMeasured() const { return m_lastMeasured; }

private:
    QString m_connectionType = QStringLiteral("unknown");
    int m_latencyMs = -1;
    std::optional<QDateTime> m_lastMeasured;
    // The age of a measurement is read on the monotonic clock: a wall clock
    // set back would otherwise keep an old value for as long as it went back.
    std::optional<qint64> m_gemessenMonoton;
};

} // namespace norvana
