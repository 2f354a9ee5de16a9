#pragma once

#include "utils/Json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

namespace norvana {

class HttpClient;
class Zeitgeber;

// Anonymous diagnostics, sent only after the member agreed (schluessel::diagnosticEnabled):
// one report at start and then periodically (900 s stretched by the energy
// policy, taken once at start) to "/api/diagnostic/log.php". Failures are
// printed to the debug console and dropped; nothing is retried or queued.
class DiagnosticService : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 basisIntervallMs = 900'000;
    static constexpr int aktionenMax = 20;

    static std::unique_ptr<DiagnosticService> standard();

    // Tests make their own; the program's is in Dienste.
    explicit DiagnosticService(QObject* parent = nullptr);
    ~DiagnosticService() override;

    // Starts (or restarts) reporting: anonymous id, new session, timer, one report now.
    QCoro::Task<> start();
    // The member's answer to the consent sheet: stores it and starts the
    // reports and the battery telemetry, or stops the telemetry.
    QCoro::Task<> zustimmungSetzen(bool ja);
    void setScreen(const QString& name);
    // Cleared again by the next start().
    void setUser(const QString& role);

    std::optional<QString> anonymousId() const { return m_anonymousId; }
    std::optional<QString> userRole() const { return m_userRole; }
    const QString& appState() const { return m_appState; }
    const QString& lastScreen() const { return m_lastScreen; }
    // Oldest first, at most 20.
    const QStringList& recentActions() const { return m_recentActions; }
    const QDateTime& sessionStart() const { return m_sessionStart; }
    // The period of the running send timer; 0 before the first start.
    qint64 sendeIntervallMs() const;

    // Battery level (-1 when unreadable) and state name ("error" when unreadable).
    QCoro::Task<std::pair<int, QString>> _getBatteryInfo();
    // The report as it would be sent now with this battery reading.
    Json _payload(int batteryLevel, const QString& batteryState) const;
    QCoro::Task<> _sendDiagnostics();

signals:
    // A report attempt ended (status 0: no HTTP answer).
    void berichtBeendet(int status);

private:
    QCoro::Task<> _ensureAnonymousId();
    void _addAction(const QString& action);
    void _senden();

    Zeitgeber* m_timer = nullptr;
    std::optional<QString> m_userRole;
    std::optional<QString> m_anonymousId;
    QString m_appState = QStringLiteral("unknown");
    QString m_lastScreen = QStringLiteral("unknown");
    QStringList m_recentErrors;
    QStringList m_recentActions;
    QDateTime m_sessionStart;
    // The session's length is read on the monotonic clock, never from two wall-clock times.
    qint64 m_sessionStartMonoton = 0;
    bool m_connected = false;
    // Shared with running reports so that they may outlive a replaced service.
    std::shared_ptr<HttpClient> m_client;
};

// The consent question has not been answered yet (schluessel::diagnosticAsked not true).
QCoro::Task<bool> shouldShowDiagnosticConsent();
// schluessel::diagnosticEnabled, false when absent.
QCoro::Task<bool> isDiagnosticEnabled();

} // namespace norvana
