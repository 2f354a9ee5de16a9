#pragma once

#include "basis/LogLevel.h"
#include "utils/Json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace norvana {

// One log line, fixed at the moment of the log call.
class LogEntry
{
public:
    LogEntry(QDateTime timestamp, QString message, LogLevel level, std::optional<QString> tag = std::nullopt,
             std::optional<Json> felder = std::nullopt);

    const QDateTime& timestamp() const { return m_timestamp; }
    const QString& message() const { return m_message; }
    LogLevel level() const { return m_level; }
    const std::optional<QString>& tag() const { return m_tag; }
    const std::optional<Json>& felder() const { return m_felder; }

    // Upload form: the fields first, then "timestamp" (local ISO time with
    // milliseconds), "message", "level", "tag" (null without one); a field of
    // the same name is overwritten.
    Json alsJson() const;
    // "09:05:07 [W] [API] message"
    QString toString() const;

    // "2026-03-02T09:05:07.120"
    static QString isoZeit(const QDateTime& zeit);

private:
    QDateTime m_timestamp;
    QString m_message;
    LogLevel m_level;
    std::optional<QString> m_tag;
    std::optional<Json> m_felder;
};

} // namespace norvana
