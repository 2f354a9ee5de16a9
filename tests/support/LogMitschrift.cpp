#include "LogMitschrift.h"
#include "basis/LogEntry.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"

namespace norvana::test {

LogMitschrift::LogMitschrift()
{
    m_anfang = Dienste::hole<LoggerService>().eintraege().size();
}

LogMitschrift::~LogMitschrift() = default;

QStringList LogMitschrift::zeilen() const
{
    QStringList ergebnis;
    static const char* const buchstaben[] = {"D", "I", "W", "E"};
    const auto& alle = Dienste::hole<LoggerService>().eintraege();
    for (qsizetype i = m_anfang; i < alle.size(); ++i) {
        const auto& e = alle.at(i);
        ergebnis << QStringLiteral("[%1] [%2] %3")
                        .arg(QLatin1String(buchstaben[int(e.level())]), e.tag().value_or(QString()), e.message());
    }
    return ergebnis;
}

} // namespace norvana::test
