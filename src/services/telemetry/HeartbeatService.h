#pragma once

#include "utils/MitgliedQuelle.h"
#include "services/Dienste.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <memory>

namespace norvana {

class ApiService;
class NetworkInfoService;
class Zeitgeber;

// Tells the server every 60 s that the signed-in member's client is alive,
// with the connection type, latency and quality. The dashboard starts and
// stops it. Log tag "HEARTBEAT".
//
// A beat that does not complete within beatLimitMs counts as failed, so a
// stalled request never keeps later beats from being sent.
class HeartbeatService : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 periodMs = 60000;
    static constexpr qint64 beatLimitMs = 30000;

    static std::unique_ptr<HeartbeatService> standard();
    // Tests make their own; null info means Dienste::hole<NetworkInfoService>().
    explicit HeartbeatService(ApiService* api = nullptr, NetworkInfoService* info = nullptr,
                              QObject* parent = nullptr);
    ~HeartbeatService() override;

    // Starts or restarts the beats for the member the source names at each beat:
    // one at once, then every 60 s.
    void start(MitgliedQuelle wer);
    // Ends the beats; one under way finishes.
    void stop();

    bool aktiv() const { return m_aktiv; }
    bool sendetGerade() const { return m_sendetGerade; }
    // The member the next beat is for; none while stopped.
    std::optional<QString> mitgliedernummer() const { return m_aktiv && m_wer ? m_wer() : std::nullopt; }

    // One beat; skipped while the previous one is still under way.
    QCoro::Task<> _sendHeartbeat();

private:
    NetworkInfoService& info() const;

    Zeitgeber* m_timer = nullptr;
    MitgliedQuelle m_wer;
    QPointer<ApiService> m_api;
    NetworkInfoService* m_info;
    bool m_aktiv = false;
    bool m_sendetGerade = false;
};

} // namespace norvana
