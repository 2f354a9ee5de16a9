#include "services/LoggerService.h"

namespace norvana {

// Stand-ins until the logger keeps entries with fields and uploads them.
void LoggerService::fehlerZeile(const QString& message, Json, LogLevel level)
{
    log(level, QStringLiteral("FEHLER"), message);
}

void LoggerService::nurFehlerHochladen(QCoro::Task<QString>) {}

} // namespace norvana
