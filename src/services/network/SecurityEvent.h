#pragma once

#include "services/network/NetworkErrorCategory.h"
#include "utils/Json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace norvana {

// One failure of the API connection as the server learns of it. After
// creation only lastSeen and occurrenceCount change (repeats merged in).
struct SecurityEvent
{
    QString host;
    NetworkErrorCategory category = NetworkErrorCategory::unknown;
    std::optional<QString> errorMessage;
    // The certificate an intercepting peer presented: never filled here, but
    // carried through the stored queue when present.
    std::optional<QString> presentedSubject;
    std::optional<QString> presentedIssuer;
    std::optional<QString> presentedFingerprint;
    std::optional<QString> networkType; // "wifi", "mobile", "ethernet", "vpn", "none"
    std::optional<QString> networkSsid;
    std::optional<QString> networkBssid;
    bool networkSsidDenied = false;
    QDateTime firstSeen; // UTC
    QDateTime lastSeen;  // UTC
    int occurrenceCount = 1;
    // Monotonic time of the last record in this run (never stored): the merge
    // window must not follow the wall clock when it is set.
    std::optional<qint64> zuletztMonotonMs;

    // host|category|fingerprint: events with the same key are one failure.
    QString coalescingKey() const;

    Json toJson() const;
    // The stored form; throws Fehler on a missing host or an unreadable time.
    static SecurityEvent ausJson(const Json& j);

    // "2025-03-07 14:05:09" in UTC, the year unpadded.
    static QString _format(const QDateTime& zeit);
    // A UTC time as stored: "2025-03-07 14:05:09" or ISO 8601 without zone.
    static QDateTime _parseUtc(const QString& text);
    // unknown for an absent or unknown name.
    static NetworkErrorCategory _categoryFromName(const std::optional<QString>& name);
};

} // namespace norvana
