#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

namespace norvana {

// The record of the first seconds of every run, "startup.log", independent of
// the app-wide logger: every layer may write to it. StartupDiagnostics
// (services/telemetry) opens it at start and adds the timed steps.
class Startprotokoll
{
public:
    // "[{time}] {text}": to the list, the debug output and the file once open.
    static void log(const QString& text);

    static bool hadError() { return s_hadError; }
    static const QStringList& entries() { return s_entries; }
    static QString logFilePath();

    // Formats "[{time}] {text}"'s time part.
    static QString zeitStempel(const QDateTime& zeit);
    static QString _resolveDir();
    // "0:00:05.000000"
    static QString dauerText(std::chrono::milliseconds d);
    // Tests: forget the file and every line.
    static void zuruecksetzen();

protected:
    // Creates or empties the file; without a usable folder the lines go to the list only.
    static void dateiAnlegen();
    static void fehlerVermerken() { s_hadError = true; }

private:
    static inline QStringList s_entries;
    static inline std::unique_ptr<QFile> s_logFile;
    static inline bool s_hadError = false;
};

} // namespace norvana
