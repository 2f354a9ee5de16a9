#pragma once

#include "services/update/UpdateInfo.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace norvana {

class HttpClient;

namespace detail {
class UpdateDownload;
}

// The self-updater: knows the running version, reads the update manifest,
// downloads the installer into the temporary folder (streamed, SHA-256
// checked) and hands over to it; the program then ends itself.
//
// An installer is only ever started when the manifest gave a SHA-256 and the
// file on disk matches it, and no update is decided while the running
// version is unknown. The manifest, which names that hash, comes through the
// pinned client like every other request to the association's server; the
// installer itself may come from any host the system store trusts.
class UpdateService : public QObject
{
    Q_OBJECT
public:
    using Fortschritt = std::function<void(double)>;

    static constexpr const char* manifestPfad = "/update/mitglieder/latest/version_mitglieder_windows.json";
    static constexpr const char* installerName = "norvanaev_mitglied_update.exe";
    static constexpr const char* installerLogName = "norvanaev_update.log";
        // From a successful hand-off to the end of the process.
    static constexpr int beendenNachMs = 800;
    // Part files older than this belong to no running download.
    static constexpr qint64 teilHoechstalterS = 3600;
    // The most an installer may bring when the manifest names no size.
    static const qint64 hoechstGroesse;

    static std::unique_ptr<UpdateService> standard();

    explicit UpdateService(QObject* parent = nullptr);
    ~UpdateService() override;

    // Reads the version from the program's package information into Programmfassung.
    static QCoro::Task<> initVersion();
    // major × 10000 + minor × 100 + patch of the running version; 0 when it has
    // fewer than three numeric parts.
    static int currentBuildNumber();

    // The offered version when it is newer, else nullopt; lastError() tells a
    // failed check from no update.
    QCoro::Task<std::optional<UpdateInfo>> checkForUpdate();
    std::optional<QString> lastError() const { return m_lastError; }

    // The verified installer's path, or nullopt on any failure (also without a
    // valid expected hash, or when the installer announces or brings more than
    // groesse, else hoechstGroesse, bytes). Callers asking for the same
    // installer and hash while it downloads share that download.
    QCoro::Task<std::optional<QString>> downloadUpdate(QString installerUrl, Fortschritt onProgress,
                                                       std::optional<QString> expectedSha256,
                                                       std::optional<qint64> groesse = std::nullopt);
    // false when the installer could not be started; on success the program
    // ends beendenNachMs later and the task never completes.
    QCoro::Task<bool> launchInstaller(QString path, bool silent = false);
    // true when handed off, or when another unattended update already runs.
    QCoro::Task<bool> installUnattended(UpdateInfo info);
    bool unattendedRunning() const { return m_unbeaufsichtigt; }

    static bool isAutoUpdateEnabled();
    static QCoro::Task<> setAutoUpdateEnabled(bool enabled);
    // Whether this system can install unattended (only Windows can).
    bool kannUnbeaufsichtigt() const;

    // The check 10 s after start: installs a newer version unattended when
    // automatic updates are on; writes "→ update: …" into the start-up log
    // and uploads it at the end.
    QCoro::Task<> checkAndInstallAtStartup();

    // Whether offered (version text, build number) is newer than
    // the running version. Throws Fehler when a version part is no number.
    static bool _isNewerVersion(const QString& offeredVersion, qint64 offeredBuildNumber);
    static QUrl manifestUrl();

    // How many downloads run now (tests).
    int laufendeDownloads() const { return int(m_downloads.size()); }

private:
    HttpClient& client();
    HttpClient& manifestClient();
    QCoro::Task<> ausfuehren(std::shared_ptr<detail::UpdateDownload> lauf, QString schluessel, QString url,
                             QString ziel, QString hash, qint64 hoechstens);
    QCoro::Task<std::optional<QString>> _laden(QString url, QString ziel, QString hash, qint64 hoechstens,
                                               std::shared_ptr<detail::UpdateDownload> lauf);
    QString _teilKennung();
    static void _alteTeileWegraeumen(const QString& ziel);
    bool geprueft(const QString& pfad) const;

    std::unique_ptr<HttpClient> m_client;
    std::unique_ptr<HttpClient> m_manifestClient;
    std::optional<QString> m_lastError;
    bool m_unbeaufsichtigt = false;
    QHash<QString, std::shared_ptr<detail::UpdateDownload>> m_downloads;
    // Installers this process downloaded and verified, with their hash.
    QHash<QString, QString> m_geprueft;
    quint64 m_teilFolge = 0;
};

} // namespace norvana
