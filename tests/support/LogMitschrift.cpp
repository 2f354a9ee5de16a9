#include "LogMitschrift.h"
#include "services/Dienste.h"
#include "services/telemetry/LoggerService.h"

// The full logger keeps its entries; its stand-in only prints them.
#if __has_include("services/telemetry/LogEntry.h")
#include "services/telemetry/LogEntry.h"
#define NORVANA_LOG_EINTRAEGE 1
#endif

namespace norvana::test {

LogMitschrift::LogMitschrift()
{
#ifdef NORVANA_LOG_EINTRAEGE
    m_anfang = Dienste::hole<LoggerService>().eintraege().size();
#else
    m_konsole = std::make_unique<DebugMitschrift>();
#endif
}

LogMitschrift::~LogMitschrift() = default;

QStringList LogMitschrift::zeilen() const
{
    QStringList ergebnis;
#ifdef NORVANA_LOG_EINTRAEGE
    static const char* const buchstaben[] = {"D", "I", "W", "E"};
    const auto& alle = Dienste::hole<LoggerService>().eintraege();
    for (qsizetype i = m_anfang; i < alle.size(); ++i) {
        const auto& e = alle.at(i);
        ergebnis << QStringLiteral("[%1] [%2] %3")
                        .arg(QLatin1String(buchstaben[int(e.level())]), e.tag().value_or(QString()), e.message());
    }
#else
    for (const QString& z : m_konsole->mit(QStringLiteral("[LOG] ")))
        ergebnis << z.mid(6);
#endif
    return ergebnis;
}

} // namespace norvana::test
