#pragma once

#include "utils/Json.h"

#include <QCoroTask>
#include <QObject>
#include <optional>

namespace norvana {

enum class LogLevel { debug, info, warning, error };

// App-wide logger. Stand-in: the buffer, text form and uploads are filled in
// with the logger issue.
class LoggerService : public QObject
{
    Q_OBJECT
public:
    static LoggerService& instance();

    QCoro::Task<> init();
    // Starts the periodic upload.
    void startUpload(std::optional<QString> mitgliedernummer, QString appVersion);
    std::optional<QString> deviceId() const { return m_deviceId; }

    void log(LogLevel level, const QString& tag, const QString& message);
    void debug(const QString& tag, const QString& m) { log(LogLevel::debug, tag, m); }
    void info(const QString& tag, const QString& m) { log(LogLevel::info, tag, m); }
    void warning(const QString& tag, const QString& m) { log(LogLevel::warning, tag, m); }
    void error(const QString& tag, const QString& m) { log(LogLevel::error, tag, m); }
    // The error guard's entries: tag "FEHLER" with fields.
    void fehlerZeile(const QString& message, Json felder, LogLevel level = LogLevel::error);
    // Errors-only uploads for engines without the main window.
    void nurFehlerHochladen(QCoro::Task<QString> appVersion);

protected:
    std::optional<QString> m_deviceId;
};

} // namespace norvana
