#pragma once

#include <QMetaType>
#include <QString>

namespace norvana {

// In this order: the text form picks its letter by position.
enum class LogLevel { debug, info, warning, error };

// "debug", "info", "warning", "error"
QString logLevelName(LogLevel level);

} // namespace norvana

Q_DECLARE_METATYPE(norvana::LogLevel)
