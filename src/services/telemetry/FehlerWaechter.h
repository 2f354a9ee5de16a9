#pragma once

#include "basis/LoggerService.h"
#include "services/FrameworkFehler.h"
#include "services/platform/Methodenkanal.h"
#include "utils/Json.h"
#include "utils/Uhr.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

namespace norvana {

// Catches every error no code handled and turns it into one scrubbed "FEHLER"
// log entry with a stable fingerprint, a repeat count and a budget of 60
// reports a minute, so an error loop cannot flood the log.
//
// Hooks: exceptions that escape event handlers (the framework error chain),
// Qt's critical and fatal messages, and std::terminate. Each chains the
// handler that was there before.
class FehlerWaechter
{
public:
    using Ausgabe = std::function<void(const QString& message, const Json& felder, LogLevel level)>;

    // The labels of the error sources.
    static QString rahmenwerk() { return QStringLiteral("Qt"); }
    static QString laufzeit() { return QStringLiteral("C++"); }

    // Sets the engine name ("haupt" for the main window; the last call wins),
    // switches the logger to errors-only uploads when hochladen is set, and
    // installs the hooks on the first call.
    static void einrichten(QString engine, bool hochladen = false);
    static QString engine() { return s_engine; }
    static bool installiert() { return s_installiert; }

    // Reports one error (stack lines innermost first; empty when there is none).
    static void melden(std::exception_ptr fehler, const QStringList& stapel, const QString& quelle,
                       bool leise = false);

    // Wraps a channel handler: unexpected errors are reported and thrown on;
    // FehlendesPlugin and PlattformFehler are thrown on unreported.
    static Methodenkanal::Handler kanal(QString name, Methodenkanal::Handler handler);

    // The scrubbed one-line text of an error (at most 1,000 characters).
    static QString fehlerAlsText(std::exception_ptr fehler);
    // The scrubbed stack text: at most 40 lines, then "…".
    static QString stapelAlsText(const QStringList& stapel, std::exception_ptr fehler);
    // Stable across line changes and changing numbers in messages.
    static QString merkmalVon(std::exception_ptr fehler, const QString& stapelText);
    // Keyboard-state noise: passed on, never reported.
    static bool tastaturVersatz(const FrameworkFehlerBericht& bericht);
    // The app version, once it is known (runs the version step when it has not run).
    static QCoro::Task<QString> _fassung();

    // The guard's clock.
    static inline std::function<QDateTime()> uhr = [] { return Uhr::jetzt(); };
    // Where reports go; empty = LoggerService::fehlerZeile (tests record here).
    static inline Ausgabe ausgabe;
    // Tests: forget occurrences and the budget (the hooks stay).
    static void zuruecksetzen();

private:
    static bool _imTakt();
    static void rahmenFehler(const FrameworkFehlerBericht& bericht, const FrameworkFehler::Handler& vorher);
    static void qtMeldung(QtMsgType typ, const QMessageLogContext& kontext, const QString& text);
    [[noreturn]] static void beendet();

    static inline QString s_engine;
    static inline bool s_installiert = false;
    static inline QHash<QString, qint64> s_gesehen;
    static inline qint64 s_minute = -1;
    static inline int s_berichteInMinute = 0;
    static inline QtMessageHandler s_vorherQt = nullptr;
    static inline std::terminate_handler s_vorherEnde = nullptr;
};

} // namespace norvana
