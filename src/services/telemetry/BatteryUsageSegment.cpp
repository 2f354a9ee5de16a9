#include "services/telemetry/BatteryUsageSegment.h"
#include "utils/Fehler.h"
#include "utils/Zahlbereich.h"

#include <cmath>

namespace norvana {

namespace {

// A stored number that does not fit its field cannot have been written by us:
// the segment is refused rather than read with a wrapped value.
template <typename T>
T abgeschnittenOderFehler(double z, const char* key)
{
    const std::optional<T> v = zahlbereich::abgeschnitten<T>(z);
    if (!v)
        throw Fehler(QStringLiteral("%1 is out of range").arg(QLatin1String(key)));
    return *v;
}

template <typename T = qint64>
std::optional<T> ganzzahlAbgeschnitten(const Json& j, const char* key)
{
    const std::optional<double> z = json::zahl(j, key);
    if (!z)
        return std::nullopt;
    return abgeschnittenOderFehler<T>(*z, key);
}

int pflichtStand(const Json& j, const char* key)
{
    const std::optional<int> z = ganzzahlAbgeschnitten<int>(j, key);
    if (!z)
        throw Fehler(QStringLiteral("%1 is not a number").arg(QLatin1String(key)));
    return *z;
}

QDateTime pflichtZeit(const Json& j, const char* key)
{
    const std::optional<QString> t = json::text(j, key);
    if (!t)
        throw Fehler(QStringLiteral("%1 is not a text").arg(QLatin1String(key)));
    const QDateTime zeit = BatteryUsageSegment::_parseUtc(*t);
    if (!zeit.isValid())
        throw Fehler(QStringLiteral("%1 is not a time: %2").arg(QLatin1String(key), *t));
    return zeit;
}

QList<QPair<NetworkSource, qint64>> _sourcesFromJson(const Json* j)
{
    QList<QPair<NetworkSource, qint64>> quellen;
    if (!j || !j->is_object())
        return quellen;
    for (const auto& [name, wert] : j->items()) {
        const std::optional<NetworkSource> q = networkSourceFromName(json::q(name));
        const std::optional<double> z = json::zahl(wert);
        if (!q || !z)
            continue;
        quellen.append({*q, abgeschnittenOderFehler<qint64>(*z, "requests_by_source")});
    }
    return quellen;
}

} // namespace

BatteryUsageSegment::BatteryUsageSegment(QDateTime startedAt_, int startLevel_, std::optional<qint64> startChargeUah_,
                                         std::optional<QString> connectionType_)
    : startedAt(startedAt_.toUTC()),
      endedAt(startedAt),
      startLevel(startLevel_),
      endLevel(startLevel_),
      startChargeUah(startChargeUah_),
      endChargeUah(startChargeUah_),
      connectionType(std::move(connectionType_))
{
}

bool BatteryUsageSegment::addSample(const BatterySample& probe)
{
    if (closedReason)
        return false;
    const QDateTime zeit = probe.zeit.toUTC();
    if (zeit < endedAt || probe.level > endLevel || qint64(endLevel) - probe.level > groessterSturz) {
        closedReason = BatterySegmentClose::gap;
        return false;
    }
    endedAt = zeit;
    endLevel = probe.level;
    if ((endedAt.toMSecsSinceEpoch() - startedAt.toMSecsSinceEpoch()) * 1000 >= rolloverUs)
        closedReason = BatterySegmentClose::rollover;
    return true;
}

void BatteryUsageSegment::addRequest(NetworkSource quelle)
{
    for (auto& [q, anzahl] : requestsBySource)
        if (q == quelle) {
            anzahl = zahlbereich::summeGesaettigt<qint64>(anzahl, 1);
            return;
        }
    requestsBySource.append({quelle, 1});
}

void BatteryUsageSegment::close(BatterySegmentClose grund)
{
    if (!closedReason)
        closedReason = grund;
}

qint64 BatteryUsageSegment::durationUs() const
{
    return (endedAt.toMSecsSinceEpoch() - startedAt.toMSecsSinceEpoch()) * 1000;
}

qint64 BatteryUsageSegment::networkRequests() const
{
    qint64 summe = 0;
    for (const auto& [q, anzahl] : requestsBySource)
        summe = zahlbereich::summeGesaettigt(summe, anzahl);
    return summe;
}

bool BatteryUsageSegment::isReliable() const
{
    if (closedReason == BatterySegmentClose::gap || durationUs() < mindestDauerUs)
        return false;
    if (startChargeUah && endChargeUah)
        return (double(*startChargeUah) - double(*endChargeUah)) / 1000.0 > 0;
    return qint64(startLevel) - endLevel >= 2;
}

std::optional<double> BatteryUsageSegment::drainPerHour() const
{
    const qint64 ms = durationUs() / 1000;
    if (ms <= 0)
        return std::nullopt;
    return (double(startLevel) - double(endLevel)) * 3'600'000.0 / double(ms);
}

QString BatteryUsageSegment::zeitText(const QDateTime& zeit)
{
    return zeit.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime BatteryUsageSegment::_parseUtc(const QString& text)
{
    QString t = text;
    if (!t.contains(QLatin1Char('T'))) {
        const qsizetype blank = t.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            t[blank] = QLatin1Char('T');
    }
    if (!t.endsWith(QLatin1Char('Z')))
        t += QLatin1Char('Z');
    QDateTime zeit = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!zeit.isValid())
        return {};
    return zeit.toUTC();
}

Json BatteryUsageSegment::toJson() const
{
    Json j = Json::object();
    j["started_at"] = json::s(zeitText(startedAt));
    j["ended_at"] = json::s(zeitText(endedAt));
    j["start_level"] = startLevel;
    j["end_level"] = endLevel;
    j["duration_ms"] = durationUs() / 1000;
    if (startChargeUah)
        j["start_charge_uah"] = *startChargeUah;
    if (endChargeUah)
        j["end_charge_uah"] = *endChargeUah;
    j["foreground_ms"] = foregroundMs;
    j["background_ms"] = backgroundMs;
    j["network_requests"] = networkRequests();
    Json quellen = Json::object();
    for (const auto& [q, anzahl] : requestsBySource)
        quellen[json::s(networkSourceName(q))] = anzahl;
    j["requests_by_source"] = quellen;
    j["ws_reconnects"] = wsReconnects;
    j["push_wakeups"] = pushWakeups;
    j["is_reliable"] = isReliable();
    j["closed_reason"] = json::s(batterySegmentCloseName(closedReason.value_or(BatterySegmentClose::stopped)));
    if (connectionType)
        j["connection_type"] = json::s(*connectionType);
    if (powerSaveMode)
        j["power_save_mode"] = *powerSaveMode;
    if (standbyBucket)
        j["standby_bucket"] = *standbyBucket;
    if (dozeExempt)
        j["doze_exempt"] = *dozeExempt;
    if (thermalStatus)
        j["thermal_status"] = *thermalStatus;
    return j;
}

BatteryUsageSegment BatteryUsageSegment::ausJson(const Json& j)
{
    if (!j.is_object())
        throw Fehler(QStringLiteral("segment is not a JSON object"));
    const QDateTime start = pflichtZeit(j, "started_at");
    const QDateTime ende = pflichtZeit(j, "ended_at");
    const int startStand = pflichtStand(j, "start_level");
    const int endStand = pflichtStand(j, "end_level");

    BatteryUsageSegment s(start, startStand, ganzzahlAbgeschnitten(j, "start_charge_uah"),
                          json::text(j, "connection_type"));
    s.endedAt = ende;
    s.endLevel = endStand;
    if (const auto e = ganzzahlAbgeschnitten(j, "end_charge_uah"))
        s.endChargeUah = e;
    s.foregroundMs = ganzzahlAbgeschnitten(j, "foreground_ms").value_or(0);
    s.backgroundMs = ganzzahlAbgeschnitten(j, "background_ms").value_or(0);
    s.wsReconnects = ganzzahlAbgeschnitten(j, "ws_reconnects").value_or(0);
    s.pushWakeups = ganzzahlAbgeschnitten(j, "push_wakeups").value_or(0);
    s.requestsBySource = _sourcesFromJson(json::feld(j, "requests_by_source"));
    s.powerSaveMode = json::wahrheit(j, "power_save_mode");
    s.standbyBucket = ganzzahlAbgeschnitten<int>(j, "standby_bucket");
    s.dozeExempt = json::wahrheit(j, "doze_exempt");
    s.thermalStatus = ganzzahlAbgeschnitten<int>(j, "thermal_status");
    if (const auto grund = json::text(j, "closed_reason"))
        s.closedReason = batterySegmentCloseFromName(*grund);
    return s;
}

} // namespace norvana
