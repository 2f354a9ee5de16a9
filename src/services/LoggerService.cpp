#include "services/LoggerService.h"

#include <QDebug>

namespace norvana {

LoggerService& LoggerService::instance()
{
    static LoggerService dienst;
    return dienst;
}

QCoro::Task<> LoggerService::init()
{
    co_return; // filled in with the logger
}

void LoggerService::startUpload(std::optional<QString>, QString) {}

void LoggerService::log(LogLevel level, const QString& tag, const QString& message)
{
    static const char* const namen[] = {"D", "I", "W", "E"};
    qDebug().noquote() << QStringLiteral("[LOG] [%1] [%2] ").arg(QLatin1String(namen[int(level)]), tag) + message;
}

} // namespace norvana
