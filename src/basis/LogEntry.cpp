#include "basis/LogEntry.h"

namespace norvana {

QString logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return QStringLiteral("debug");
    case LogLevel::info: return QStringLiteral("info");
    case LogLevel::warning: return QStringLiteral("warning");
    case LogLevel::error: break;
    }
    return QStringLiteral("error");
}

LogEntry::LogEntry(QDateTime timestamp, QString message, LogLevel level, std::optional<QString> tag,
                   std::optional<Json> felder)
    : m_timestamp(std::move(timestamp)), m_message(std::move(message)), m_level(level), m_tag(std::move(tag)),
      m_felder(std::move(felder))
{
}

QString LogEntry::isoZeit(const QDateTime& zeit)
{
    return zeit.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

Json LogEntry::alsJson() const
{
    Json j = Json::object();
    if (m_felder && m_felder->is_object())
        for (const auto& [k, v] : m_felder->items())
            j[k] = v;
    j["timestamp"] = json::s(isoZeit(m_timestamp));
    j["message"] = json::s(m_message);
    j["level"] = json::s(logLevelName(m_level));
    j["tag"] = m_tag ? Json(json::s(*m_tag)) : Json(nullptr);
    return j;
}

QString LogEntry::toString() const
{
    static const char* const buchstaben[] = {"[D]", "[I]", "[W]", "[E]"};
    QString text = m_timestamp.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ')
        + QLatin1String(buchstaben[int(m_level)]) + QLatin1Char(' ');
    if (m_tag)
        text += QLatin1Char('[') + *m_tag + QStringLiteral("] ");
    return text + m_message;
}

} // namespace norvana
