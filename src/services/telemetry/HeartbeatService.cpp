#include "services/telemetry/HeartbeatService.h"
#include "basis/LoggerService.h"
#include "models/account/Erledigt.h"
#include "services/Dienste.h"
#include "services/api/ApiBerichte.h"
#include "services/api/ApiService.h"
#include "services/network/NetworkInfoService.h"
#include "services/telemetry/BatteryUsageService.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "utils/Fehler.h"
#include "utils/Frist.h"
#include "utils/Zeitgeber.h"

#include <chrono>

namespace norvana {

namespace {

const QString beatTag = QStringLiteral("HEARTBEAT");

LoggerService& beatLogger()
{
    return Dienste::hole<LoggerService>();
}

struct Beat
{
    Json info;
    ApiErgebnis<Erledigt> antwort;
};

// The beat's work on its own: when its time limit ends the wait, it may still
// run to its end, so it holds nothing of the service.
QCoro::Task<Beat> beatSenden(QPointer<ApiService> api, QPointer<NetworkInfoService> info, QString mitgliedernummer)
{
    if (!info)
        throw Fehler(QStringLiteral("Network information gone"));
    auto lesen = info->getNetworkInfo();
    Beat beat;
    beat.info = co_await lesen;
    if (!api)
        throw Fehler(QStringLiteral("ApiService gone"));
    const std::optional<QString> art = json::text(beat.info, "connection_type");
    const std::optional<qint64> latenz = json::ganzzahl(beat.info, "latency_ms");
    const std::optional<QString> qualitaet = json::text(beat.info, "quality");
    // Created after an await: the purpose has to be named again here.
    auto senden = BatteryUsageService::runAs(NetworkSource::heartbeat, [&] {
        return api->berichte().sendHeartbeat(mitgliedernummer, art,
                                             latenz ? std::optional<int>(int(*latenz)) : std::nullopt, qualitaet);
    });
    beat.antwort = co_await senden;
    co_return beat;
}

void beenden(Zeitgeber* timer)
{
    if (!timer)
        return;
    timer->stop();
    timer->disconnect();
    timer->deleteLater();
}

QString anzeige(const Json& j, const char* key)
{
    if (const Json* f = json::feld(j, key))
        return f->is_string() ? json::q(f->get<std::string>()) : json::q(f->dump());
    return QStringLiteral("null");
}

} // namespace

std::unique_ptr<HeartbeatService> HeartbeatService::standard()
{
    return std::make_unique<HeartbeatService>(&Dienste::hole<ApiService>(), &Dienste::hole<NetworkInfoService>());
}

HeartbeatService::HeartbeatService(ApiService* api, NetworkInfoService* info, QObject* parent)
    : QObject(parent), m_api(api), m_info(info)
{
}

HeartbeatService::~HeartbeatService() = default;

NetworkInfoService& HeartbeatService::info() const
{
    return m_info ? *m_info : Dienste::hole<NetworkInfoService>();
}

void HeartbeatService::start(MitgliedQuelle wer)
{
    m_wer = std::move(wer);
    m_aktiv = true;
    beatLogger().info(beatTag, QStringLiteral("Heartbeat: Starting for ") + mitgliedernummer().value_or(QString()));
    beenden(m_timer);
    m_timer = new Zeitgeber(this);
    connect(m_timer, &Zeitgeber::timeout, this, [this] {
        auto beat = _sendHeartbeat();
        Q_UNUSED(beat) // runs on by itself
    });
    m_timer->start(periodMs);
    auto beat = _sendHeartbeat();
    Q_UNUSED(beat)
}

void HeartbeatService::stop()
{
    beatLogger().info(beatTag, QStringLiteral("Heartbeat: Stopping"));
    beenden(m_timer);
    m_timer = nullptr;
    m_aktiv = false;
    m_wer = nullptr;
}

QCoro::Task<> HeartbeatService::_sendHeartbeat()
{
    const std::optional<QString> nummer = mitgliedernummer();
    if (!nummer || !m_api || m_sendetGerade)
        co_return;
    m_sendetGerade = true;
    QPointer<HeartbeatService> self(this);
    std::exception_ptr fehler;
    try {
        auto beat = beatSenden(m_api, &info(), *nummer);
        auto begrenzt = mitFrist(std::move(beat), beatLimitMs);
        const std::optional<Beat> ergebnis = co_await begrenzt;
        if (!self)
            co_return;
        if (!ergebnis)
            throw ZeitUeberschreitung(QStringLiteral("TimeoutException after %1: Future not completed")
                                          .arg(StartupDiagnostics::dauerText(std::chrono::milliseconds(beatLimitMs))));
        const Json& info = ergebnis->info;
        const ApiErgebnis<Erledigt>& antwort = ergebnis->antwort;
        if (antwort)
            beatLogger().debug(beatTag, QStringLiteral("Heartbeat: OK [%1 %2ms %3]")
                                    .arg(anzeige(info, "connection_type"), anzeige(info, "latency_ms"),
                                         anzeige(info, "quality")));
        else
            beatLogger().warning(beatTag,
                                 QStringLiteral("Heartbeat: Failed - ")
                                     + (antwort.meldung().isEmpty() ? QStringLiteral("null") : antwort.meldung()));
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!self)
        co_return;
    if (fehler)
        beatLogger().error(beatTag, QStringLiteral("Heartbeat: Error sending - ") + LoggerService::fehlerFuerLog(fehler));
    m_sendetGerade = false;
}

} // namespace norvana
