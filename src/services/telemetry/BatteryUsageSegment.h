#pragma once

#include "services/network/NetworkSource.h"
#include "services/telemetry/BatterySample.h"
#include "services/telemetry/BatterySegmentClose.h"
#include "utils/Json.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace norvana {

// One measurement window of the battery telemetry: from the sample that
// opened it to the last sample it took, with what happened meanwhile.
class BatteryUsageSegment
{
public:
    // A segment this old (from its first sample) rolls over.
    static constexpr qint64 rolloverUs = 21'600'000'000;
    // Shorter segments are never reliable.
    static constexpr qint64 mindestDauerUs = 1'200'000'000;
    // A larger fall between two samples is a gap, not a drain.
    static constexpr int groessterSturz = 25;

    BatteryUsageSegment(QDateTime startedAt, int startLevel, std::optional<qint64> startChargeUah = std::nullopt,
                        std::optional<QString> connectionType = std::nullopt);

    QDateTime startedAt; // UTC
    QDateTime endedAt;   // UTC
    int startLevel;
    int endLevel;
    std::optional<qint64> startChargeUah;
    std::optional<qint64> endChargeUah;
    qint64 foregroundMs = 0;
    qint64 backgroundMs = 0;
    // In the order the purposes were first counted.
    QList<QPair<NetworkSource, qint64>> requestsBySource;
    qint64 wsReconnects = 0;
    qint64 pushWakeups = 0;
    std::optional<QString> connectionType;
    std::optional<bool> powerSaveMode;
    std::optional<int> standbyBucket;
    std::optional<bool> dozeExempt;
    std::optional<int> thermalStatus;
    std::optional<BatterySegmentClose> closedReason;

    // Takes the sample (true) or refuses it and records a gap (false). A
    // segment that reached its rollover age takes the sample and records rollover.
    bool addSample(const BatterySample& probe);
    void addRequest(NetworkSource quelle);
    // Keeps the first reason given.
    void close(BatterySegmentClose grund);

    qint64 durationUs() const;
    qint64 networkRequests() const;
    bool isReliable() const;
    // Percentage points per hour; none for a segment without duration.
    std::optional<double> drainPerHour() const;

    Json toJson() const;
    // Throws Fehler when a required value is missing or of the wrong type.
    static BatteryUsageSegment ausJson(const Json& j);

    // "2025-03-01 09:05:03" (UTC, no fraction, no zone letter).
    static QString zeitText(const QDateTime& zeit);
    // Reads that form, or ISO 8601 with "T" and/or "Z", as UTC; invalid when unreadable.
    static QDateTime _parseUtc(const QString& text);
};

} // namespace norvana
