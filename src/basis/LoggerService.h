#pragma once

#include "basis/LogEntry.h"
#include "basis/LogLevel.h"
#include "utils/Json.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <exception>
#include <memory>
#include <optional>

namespace norvana {

class AnfrageBeobachter;
class LogAnbindung;
class LogVersand;
class Zeitgeber;

// The app's one logger. Keeps the last 500 entries for the manual push and an
// upload buffer (also at most 500, oldest dropped first) that goes to the
// server periodically, and soon after an error entry. Owns the log device id
// (secure storage schluessel::deviceId). Logging itself does no I/O.
class LoggerService : public QObject
{
    Q_OBJECT
public:
    static constexpr int kapazitaet = 500;
    static constexpr qint64 uploadFensterMs = 300000;

    // The program's, with the server connection (defined with LogServerAnbindung).
    static std::unique_ptr<LoggerService> standard();
    // Tests make their own; the program's is in Dienste. anbindung must not be null.
    explicit LoggerService(std::unique_ptr<LogAnbindung> anbindung, QObject* parent = nullptr);
    ~LoggerService() override;

    // Wired at start, after construction: the REST client logs through this
    // logger. versand takes pushToServer (without it that fails); zaehler
    // hears of each periodic upload.
    void setzeVersand(LogVersand* versand) { m_versand = versand; }
    void setzeZaehler(AnfrageBeobachter* zaehler) { m_zaehler = zaehler; }

    void log(const QString& message, LogLevel level = LogLevel::info, std::optional<QString> tag = std::nullopt,
             std::optional<Json> felder = std::nullopt);
    void log(LogLevel level, const QString& tag, const QString& message);
    // Tag first, message second (the order the first callers were written with).
    void debug(const QString& tag, const QString& message) { log(message, LogLevel::debug, tag); }
    void info(const QString& tag, const QString& message) { log(message, LogLevel::info, tag); }
    void warning(const QString& tag, const QString& message) { log(message, LogLevel::warning, tag); }
    void error(const QString& tag, const QString& message) { log(message, LogLevel::error, tag); }
    // The error guard's entry point: tag "FEHLER".
    void fehlerZeile(const QString& message, Json felder, LogLevel level = LogLevel::error);

    // Error texts that go into log entries pass here, and only here: scrubbed
    // of personal data and cut to 1,000 characters.
    static QString fehlerFuerLog(std::exception_ptr fehler);
    static QString fehlerFuerLog(const std::exception& fehler);
    static QString fehlerFuerLog(const QString& fehlerText);

    // Start-up step "LoggerService.init": host name and device id; never fails.
    QCoro::Task<> init();
    // Starts or restarts the periodic upload (300 s stretched by the energy policy).
    void startUpload(std::optional<QString> mitgliedernummer, QString appVersion);
    void stopUpload();
    // After sign-out: later uploads carry no member number.
    void mitgliedVergessen() { m_mitgliedernummer.reset(); }
    // The manual push of the view list through ApiService.
    QCoro::Task<bool> pushToServer(QString mitgliedernummer);
    // Engines without the main window: only error entries cause uploads.
    void nurFehlerHochladen(QCoro::Task<QString> appVersion);
    // Uploads at once when an error entry is waiting.
    QCoro::Task<> fehlerHochladen();

    std::optional<QString> deviceId() const { return m_deviceId; }
    std::optional<QString> machineName() const { return m_machineName; }
    std::optional<QString> mitgliedernummer() const { return m_mitgliedernummer; }
    std::optional<QString> appVersion() const { return m_appVersion; }
    // The view list, oldest first.
    const QList<LogEntry>& eintraege() const { return m_ansicht; }
    // The entries not yet uploaded, oldest first.
    QList<LogEntry> uploadPuffer() const;
    std::optional<QDateTime> letzterUpload() const { return m_letzterUpload; }
    bool uploadAktiv() const { return m_uploadTimer != nullptr; }
    bool nurFehler() const { return m_nurFehler; }
    bool fehlerTimerWartet() const { return m_fehlerTimer != nullptr; }

    // 16 random bytes as 32 lower-case hex digits.
    static QString _generateDeviceId();

signals:
    // An upload attempt ended (true: HTTP 200).
    void uploadBeendet(bool erfolg);
    void einrichtungFertig();

private:
    struct Gepuffert {
        quint64 folge;
        LogEntry eintrag;
    };

    QCoro::Task<> _uploadLogsToServer();
    QCoro::Task<> _hintergrundEinrichten(QCoro::Task<QString> fassung);
    std::optional<QString> _uploadKey() const;
    static bool _istFehler(const LogEntry& eintrag);
    bool pufferHatFehler() const;
    void hochladenLosschicken();
    void zurueckstellen(QList<Gepuffert> batch);

    QList<LogEntry> m_ansicht;
    QList<Gepuffert> m_puffer;
    quint64 m_folge = 0;
    std::optional<QDateTime> m_letzterUpload;
    bool m_nurFehler = false;
    bool m_einrichtungGestartet = false;
    bool m_einrichtungLaeuft = false;
    Zeitgeber* m_fehlerTimer = nullptr;
    Zeitgeber* m_uploadTimer = nullptr;
    std::optional<QString> m_deviceId;
    std::optional<QString> m_machineName;
    std::optional<QString> m_mitgliedernummer;
    std::optional<QString> m_appVersion;
    std::unique_ptr<LogAnbindung> m_anbindung;
    LogVersand* m_versand = nullptr;
    AnfrageBeobachter* m_zaehler = nullptr;
};

} // namespace norvana
