#pragma once

#include "services/Dienste.h"
#include "services/network/HttpBeobachter.h"
#include "services/network/NetworkSource.h"
#include "services/telemetry/BatteryUsageSegment.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

namespace norvana {

class DeviceKeyService;
class HttpClient;
class Stromquelle;
class Zeitgeber;
enum class AkkuZustand;
enum class AppLebenszustand;

// Battery and network-use telemetry. With the member's diagnostics consent it
// cuts the running time into segments (from one battery sample to the next
// while the level neither rises nor falls abruptly, at most 6 h), counts the
// requests made meanwhile by purpose, queues closed segments in the
// preferences (schluessel::batteryUsageSegments, at most 200) and uploads them in
// batches of 50 once a device key is known. Log tag "BATTERY".
//
// Counting requests: the request wrapper counts each one under
// currentSource(). A flow that sends for another purpose runs the call that
// creates the request inside runAs():
//   auto beat = BatteryUsageService::runAs(NetworkSource::heartbeat, [&] { return api.berichte().sendHeartbeat(nr); });
//   co_await beat;
// The purpose holds while the action runs up to its first suspension (our
// tasks start at once, so a request created before the first co_await sees
// it). Nothing carries it across a co_await: code that creates a request after
// one passes the purpose on explicitly, by wrapping that call in runAs again
// or by taking a `NetworkSource quelle = NetworkSource::api` parameter.
class BatteryUsageService : public QObject, public AnfrageBeobachter
{
    Q_OBJECT
public:
    static constexpr qint64 abtastungMs = 900'000;
    static constexpr qsizetype warteschlangeMax = 200;
    static constexpr qsizetype batchGroesse = 50;
    // A wall clock ahead of the monotonic one by more than this was set forward.
    static constexpr qint64 uhrSprungToleranzMs = 60'000;

    static std::unique_ptr<BatteryUsageService> standard();

    // geraete: where the device key comes from (default Dienste::hole<DeviceKeyService>()).
    explicit BatteryUsageService(DeviceKeyService* geraete = nullptr, QObject* parent = nullptr);
    ~BatteryUsageService() override;

    // Begins measuring when schluessel::diagnosticEnabled is set; remembers the app version in any case.
    QCoro::Task<> start(QString appVersion, QString deviceId);
    // Ends measuring and empties the queue (also when not started).
    QCoro::Task<> stop();
    // Uploads the queue in batches; a second call while one runs returns at once.
    QCoro::Task<> flush();

    // Counts one request in the open segment (none open: nothing).
    void noteNetworkRequest(NetworkSource source);
    void anfrageGesendet(NetworkSource quelle) override { noteNetworkRequest(quelle); }
    void notePushWakeup();
    // The background service's web-socket attempts, taken into the next sample.
    static QCoro::Task<> noteBackgroundWsReconnect();

    // Runs aktion with source as the ambient purpose and returns its result.
    template <typename Aktion>
    static decltype(auto) runAs(NetworkSource source, Aktion&& aktion)
    {
        const Umgebung umgebung(source);
        return std::forward<Aktion>(aktion)();
    }
    // The ambient purpose, api outside runAs.
    static NetworkSource currentSource();

    bool gestartet() const { return m_gestartet; }
    bool laedt() const { return m_laedt; }
    bool imVordergrund() const { return m_vordergrund; }
    bool flushLaeuft() const { return m_flushing; }
    bool abtastungLaeuft() const { return m_abtastung != nullptr; }
    const std::optional<BatteryUsageSegment>& aktuellesSegment() const { return m_aktuell; }
    // The queue, oldest first.
    QList<BatteryUsageSegment> warteschlange() const;

private:
    class Umgebung
    {
    public:
        explicit Umgebung(NetworkSource quelle);
        ~Umgebung();
        Umgebung(const Umgebung&) = delete;
        Umgebung& operator=(const Umgebung&) = delete;

    private:
        std::optional<NetworkSource> m_vorher;
    };

    QCoro::Task<> _sampleNow();
    QCoro::Task<std::optional<int>> _readLevel();
    QCoro::Task<> _refreshChargingState();
    QCoro::Task<std::optional<QString>> _connectionType();
    QCoro::Task<> _openSegment(BatterySample probe, std::optional<qint64> ladung);
    QCoro::Task<> _closeCurrent(BatterySegmentClose grund);
    QCoro::Task<bool> _pushBatch(QList<std::shared_ptr<BatteryUsageSegment>> batch);
    // Up to now, on the monotonic clock.
    void _accrueStateTime();
    void _drainBackgroundCounters();
    void _ensureSampleTimer();
    void _stopSampleTimer();
    bool _hasConsent();
    void _loadPending();
    void _persistPending();
    void _onLifecycle(AppLebenszustand zustand);
    void _onBatteryState(AkkuZustand zustand);
    void _abtasten();
    void _hochladen();
    DeviceKeyService& geraete() const;

    QPointer<Stromquelle> m_strom;
    DeviceKeyService* m_geraete;
    QList<std::shared_ptr<BatteryUsageSegment>> m_warteschlange;
    std::optional<BatteryUsageSegment> m_aktuell;
    Zeitgeber* m_abtastung = nullptr;
    QMetaObject::Connection m_zustandsStrom;
    QMetaObject::Connection m_zustandsFehler;
    QMetaObject::Connection m_lebenszyklus;
    // Shared with running uploads: stop() closes it while one may still use it.
    std::shared_ptr<HttpClient> m_httpClient;
    bool m_gestartet = false;
    bool m_flushing = false;
    bool m_laedt = false;
    bool m_vordergrund = true;
    qint64 m_letzteAnrechnungMs; // monotonic
    // Monotonic time of the open segment's last sample: a wall clock that ran
    // further than this since makes the segment's times untrue.
    qint64 m_letzteProbeMs = 0;
    std::optional<QString> m_deviceId;
    std::optional<QString> m_appVersion;
};

} // namespace norvana
