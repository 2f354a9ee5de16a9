#include "services/update/UpdateService.h"
#include "services/update/UpdateManifest.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/Programmfassung.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpAntwortStrom.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/InstallerUebergabe.h"
#include "services/platform/Plattform.h"
#include "services/platform/ProzessEnde.h"
#include "services/platform/Schluessel.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "utils/Fehler.h"
#include "utils/FehlerText.h"
#include "utils/Festschreiben.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <coroutine>
#include <limits>

#include <norvana/BuildSettings.h>

namespace norvana {

namespace detail {

// One running download: who listens to its progress, and its one result.
class UpdateDownload : public QObject
{
    Q_OBJECT
public:
    QList<UpdateService::Fortschritt> hoerer;

    void melden(double anteil) const
    {
        // A copy: a listener added meanwhile hears from the next chunk on.
        const auto kopie = hoerer;
        for (const auto& h : kopie)
            if (h)
                h(anteil);
    }

    void abschliessen(std::optional<QString> pfad)
    {
        m_pfad = std::move(pfad);
        m_fertig = true;
        // From the event loop: the waiters resume outside this call.
        QMetaObject::invokeMethod(this, &UpdateDownload::beendet, Qt::QueuedConnection);
    }

    QCoro::Task<std::optional<QString>> ergebnis()
    {
        if (!m_fertig) {
            auto signal = qCoro(this, &UpdateDownload::beendet);
            co_await signal;
        }
        auto kopie = m_pfad;
        co_return kopie;
    }

signals:
    void beendet();

private:
    bool m_fertig = false;
    std::optional<QString> m_pfad;
};

} // namespace detail

namespace {

using namespace std::chrono_literals;

const QString tag = QStringLiteral("UPDATE");


LoggerService& logger()
{
    return Dienste::hole<LoggerService>();
}

// A decimal integer with an optional minus sign, nothing else.
std::optional<qint64> strengeZahl(const QString& teil)
{
    const qsizetype start = teil.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (teil.size() == start || teil.size() - start > 15)
        return std::nullopt;
    for (qsizetype i = start; i < teil.size(); ++i)
        if (teil.at(i) < QLatin1Char('0') || teil.at(i) > QLatin1Char('9'))
            return std::nullopt;
    return teil.toLongLong();
}

QList<qint64> versionsTeile(const QString& version)
{
    QList<qint64> teile;
    for (const QString& t : version.split(QLatin1Char('.'))) {
        const auto n = strengeZahl(t);
        if (!n)
            throw Fehler(QStringLiteral("version part \"%1\" of \"%2\" is not a number").arg(t, version));
        teile << *n;
    }
    return teile;
}

bool istSha256(const QString& hash)
{
    if (hash.size() != 64)
        return false;
    for (const QChar c : hash)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

// Lower-case hex SHA-256 of a file, read in chunks; empty when it cannot be read.
QString dateiHash(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash sha(QCryptographicHash::Sha256);
    if (!sha.addData(&datei))
        return {};
    return QString::fromLatin1(sha.result().toHex());
}

// The platform's folder joined with a file name by its own separator.
QString imOrdner(QString ordner, const QString& name)
{
    while (ordner.size() > 1 && (ordner.endsWith(QLatin1Char('/')) || ordner.endsWith(QLatin1Char('\\'))))
        ordner.chop(1);
    return ordner + QDir::separator() + name;
}

qint64 inhaltsLaenge(const HttpKopfzeilen& kopf)
{
    for (const auto& [name, wert] : kopf)
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const qint64 n = wert.trimmed().toLongLong(&ok);
            return ok && n > 0 ? n : 0;
        }
    return 0;
}

} // namespace

const qint64 UpdateService::hoechstGroesse = build::installerHoechstMiB * 1024 * 1024;

std::unique_ptr<UpdateService> UpdateService::standard()
{
    return std::make_unique<UpdateService>();
}

UpdateService::UpdateService(QObject* parent) : QObject(parent) {}

UpdateService::~UpdateService() = default;

HttpClient& UpdateService::client()
{
    if (!m_client)
        m_client = HttpClientFactory::createDefaultHttpClient();
    return *m_client;
}

HttpClient& UpdateService::manifestClient()
{
    if (!m_manifestClient)
        m_manifestClient = HttpClientFactory::createPinnedHttpClient();
    return *m_manifestClient;
}

QCoro::Task<> UpdateService::initVersion()
{
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QString::fromLatin1(build::appVersion);
    if (!version.isEmpty())
        Dienste::hole<Programmfassung>().setzen(version);
    co_return;
}

int UpdateService::currentBuildNumber()
{
    const QStringList teile = Dienste::hole<Programmfassung>().text().split(QLatin1Char('.'));
    if (teile.size() < 3)
        return 0;
    qint64 n[3];
    for (int i = 0; i < 3; ++i) {
        const auto z = strengeZahl(teile.at(i));
        if (!z)
            return 0;
        n[i] = *z;
    }
    const qint64 nummer = n[0] * 10000 + n[1] * 100 + n[2];
    return int(std::clamp<qint64>(nummer, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QUrl UpdateService::manifestUrl()
{
    return ServerAdresse::endpunkt(QLatin1String(manifestPfad));
}

bool UpdateService::_isNewerVersion(const QString& offeredVersion, qint64 offeredBuildNumber)
{
    if (currentBuildNumber() < offeredBuildNumber)
        return true;
    const QList<qint64> angeboten = versionsTeile(offeredVersion);
    const QList<qint64> laufend = versionsTeile(Dienste::hole<Programmfassung>().text());
    const qsizetype n = std::min(angeboten.size(), laufend.size());
    for (qsizetype i = 0; i < n; ++i)
        if (angeboten.at(i) != laufend.at(i))
            return angeboten.at(i) > laufend.at(i);
    return false;
}

QCoro::Task<std::optional<UpdateInfo>> UpdateService::checkForUpdate()
{
    m_lastError.reset();
    // Without the running version any answer would be a guess.
    const QString laufend = Dienste::hole<Programmfassung>().text();
    if (laufend.isEmpty() || laufend == QLatin1String("unknown")) {
        m_lastError = QStringLiteral("Laufende Version unbekannt");
        logger().warning(tag, QStringLiteral("Update-Prüfung übersprungen: laufende Version unbekannt"));
        co_return std::nullopt;
    }
    const QUrl url = manifestUrl();
    const QString adresse = url.toString();
    HttpAntwort antwort;
    try {
        const HttpKopfzeilen kopf = eigenerAbruf::kopfzeilen(
            {.userAgent = QByteArrayLiteral("NORVANA-Mitglieder/1.0 (Windows)"), .jsonInhalt = false});
        auto holen = manifestClient().get(url, kopf, 10s);
        antwort = co_await holen;
    } catch (...) {
        const auto e = std::current_exception();
        m_lastError = fehlerText(e);
        logger().warning(tag, QStringLiteral("Update-Prüfung: %1 nicht erreichbar: %2")
                               .arg(adresse, LoggerService::fehlerFuerLog(e)));
        co_return std::nullopt;
    }
    if (antwort.status != 200) {
        m_lastError = QStringLiteral("HTTP %1").arg(antwort.status);
        logger().error(tag, QStringLiteral("Update-Prüfung: %1 antwortet HTTP %2").arg(adresse).arg(antwort.status));
        co_return std::nullopt;
    }
    try {
        const UpdateManifest m = updateManifestLesen(antwort.body);
        if (!_isNewerVersion(m.info.version, m.buildNumber))
            co_return std::nullopt;
        co_return m.info;
    } catch (...) {
        const QString text = fehlerText(std::current_exception());
        m_lastError = QStringLiteral("Manifest unlesbar: ") + text;
        logger().error(tag, QStringLiteral("Update-Prüfung: Manifest von %1 unlesbar: %2")
                             .arg(adresse, LoggerService::fehlerFuerLog(text)));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> UpdateService::downloadUpdate(QString installerUrl, Fortschritt onProgress,
                                                                  std::optional<QString> expectedSha256,
                                                                  std::optional<qint64> groesse)
{
    const QString hash = expectedSha256 ? expectedSha256->toLower() : QString();
    // Nothing is fetched that could not be verified before it is started.
    if (!istSha256(hash)) {
        logger().error(tag, QStringLiteral("Download refused: the manifest gives no valid SHA-256 for the installer"));
        co_return std::nullopt;
    }
    if (QUrl(installerUrl).scheme() != QLatin1String("https")) {
        logger().error(tag, QStringLiteral("Download refused: the installer address is not https"));
        co_return std::nullopt;
    }
    QString ordner;
    try {
        ordner = Plattform::hole<InstallerUebergabe>().downloadOrdner();
    } catch (...) {
        logger().error(tag, QStringLiteral("Download failed: ") + LoggerService::fehlerFuerLog(std::current_exception()));
        co_return std::nullopt;
    }
    const QString ziel = imOrdner(ordner, QLatin1String(installerName));
    const QString schluessel = ziel + QLatin1Char('#') + hash;
    const qint64 hoechstens = groesse.value_or(hoechstGroesse);

    std::shared_ptr<detail::UpdateDownload> lauf = m_downloads.value(schluessel);
    if (lauf) {
        logger().info(tag, QStringLiteral("Download already running - waiting for it"));
        if (onProgress)
            lauf->hoerer << std::move(onProgress);
    } else {
        lauf = std::make_shared<detail::UpdateDownload>();
        if (onProgress)
            lauf->hoerer << std::move(onProgress);
        m_downloads.insert(schluessel, lauf);
        // Runs on its own: a caller that goes away does not stop it.
        ausfuehren(lauf, schluessel, installerUrl, ziel, hash, hoechstens);
    }
    auto warten = lauf->ergebnis();
    std::optional<QString> pfad = co_await warten;
    co_return pfad;
}

QCoro::Task<> UpdateService::ausfuehren(std::shared_ptr<detail::UpdateDownload> lauf, QString schluessel, QString url,
                                        QString ziel, QString hash, qint64 hoechstens)
{
    auto laden = _laden(std::move(url), std::move(ziel), std::move(hash), hoechstens, lauf);
    std::optional<QString> pfad = co_await laden;
    m_downloads.remove(schluessel);
    lauf->abschliessen(std::move(pfad));
}

QCoro::Task<std::optional<QString>> UpdateService::_laden(QString url, QString ziel, QString hash, qint64 hoechstens,
                                                          std::shared_ptr<detail::UpdateDownload> lauf)
{
    QString teil;
    try {
        if (QFileInfo::exists(ziel) && dateiHash(ziel) == hash) {
            logger().info(tag, QStringLiteral("Already downloaded and verified: ") + protokollDatei(ziel));
            m_geprueft.insert(ziel, hash);
            lauf->melden(1.0);
            co_return ziel;
        }
        _alteTeileWegraeumen(ziel);
        logger().info(tag, QStringLiteral("Downloading to: ") + protokollDatei(ziel));

        HttpAnfrage anfrage;
        anfrage.url = QUrl(url);
        // Written to disk as it arrives, counted against hoechstens and checked against its hash.
        anfrage.maxKoerper = HttpAnfrage::ohneGrenze;
        auto oeffnen = client().oeffnen(std::move(anfrage));
        std::unique_ptr<HttpAntwortStrom> strom = co_await oeffnen;
        if (strom->status() != 200)
            co_return std::nullopt;
        const qint64 gesamt = inhaltsLaenge(strom->headers());
        // A mirror or interceptor could otherwise fill the disk before the hash is known.
        if (gesamt > hoechstens) {
            logger().error(tag,
                           QStringLiteral("Download refused: the installer announces %1 bytes, at most %2 expected")
                               .arg(gesamt)
                               .arg(hoechstens));
            co_return std::nullopt;
        }

        teil = ziel + QLatin1Char('.') + _teilKennung() + QStringLiteral(".part");
        QFile datei(teil);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Fehler(QStringLiteral("cannot create %1: %2").arg(protokollDatei(teil), datei.errorString()));
        QCryptographicHash sha(QCryptographicHash::Sha256);
        qint64 erhalten = 0;
        bool zuGross = false;
        std::exception_ptr streamFehler;
        try {
            for (;;) {
                // A server that stops sending ends the download instead of holding it forever.
                auto lesen = strom->stueck(15s);
                std::optional<QByteArray> stueck = co_await lesen;
                if (!stueck)
                    break;
                if (stueck->size() > hoechstens - erhalten) {
                    zuGross = true;
                    break;
                }
                if (datei.write(*stueck) != stueck->size())
                    throw Fehler(QStringLiteral("cannot write %1: %2").arg(protokollDatei(teil), datei.errorString()));
                sha.addData(*stueck);
                erhalten += stueck->size();
                if (gesamt >= 1)
                    lauf->melden(double(erhalten) / double(gesamt));
            }
        } catch (...) {
            streamFehler = std::current_exception();
        }
        // On the disk before it gets the installer's name.
        QString nichtFest;
        const bool fest = streamFehler || zuGross || festschreiben(datei, &nichtFest);
        datei.close();
        if (streamFehler)
            std::rethrow_exception(streamFehler);
        if (zuGross) {
            logger().error(
                tag,
                QStringLiteral("Download stopped: the installer is larger than the %1 bytes expected").arg(hoechstens));
            QFile::remove(teil);
            co_return std::nullopt;
        }
        if (!fest)
            throw Fehler(QStringLiteral("cannot write %1: %2").arg(protokollDatei(teil), nichtFest));

        const QString ist = QString::fromLatin1(sha.result().toHex());
        if (ist != hash) {
            logger().error(tag, QStringLiteral("SHA-256 mismatch: expected %1, got %2").arg(hash, ist));
            QFile::remove(teil);
            co_return std::nullopt;
        }
        logger().info(tag, QStringLiteral("SHA-256 verified"));
        if (QFile::exists(ziel) && !QFile::remove(ziel))
            throw Fehler(QStringLiteral("cannot replace %1").arg(protokollDatei(ziel)));
        if (!QFile::rename(teil, ziel))
            throw Fehler(QStringLiteral("cannot rename %1").arg(protokollDatei(teil)));
        teil.clear();
        m_geprueft.insert(ziel, hash);
        logger().info(tag, QStringLiteral("Download complete: ") + protokollDatei(ziel));
        co_return ziel;
    } catch (...) {
        logger().error(tag, QStringLiteral("Download failed: ") + LoggerService::fehlerFuerLog(std::current_exception()));
    }
    if (!teil.isEmpty())
        QFile::remove(teil);
    co_return std::nullopt;
}

QString UpdateService::_teilKennung()
{
    const quint64 folge = m_teilFolge++;
    return QStringLiteral("%1-%2-%3-%4")
        .arg(QCoreApplication::applicationPid())
        .arg(Uhr::msSeitEpoch() * 1000)
        .arg(folge)
        .arg(QRandomGenerator::system()->bounded(1 << 30));
}

void UpdateService::_alteTeileWegraeumen(const QString& ziel)
{
    const QFileInfo zielInfo(ziel);
    const QString anfang = zielInfo.fileName() + QLatin1Char('.');
    const QDateTime grenze = Uhr::jetzt().addSecs(-teilHoechstalterS);
    const QFileInfoList dateien = zielInfo.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : dateien) {
        const QString name = f.fileName();
        if (!name.startsWith(anfang) || !name.endsWith(QLatin1String(".part")))
            continue;
        // Younger ones may belong to a download of another process.
        if (f.lastModified() >= grenze)
            continue;
        if (!QFile::remove(f.absoluteFilePath()))
            return;
    }
}

bool UpdateService::geprueft(const QString& pfad) const
{
    const auto it = m_geprueft.constFind(pfad);
    return it != m_geprueft.constEnd() && dateiHash(pfad) == *it;
}

QCoro::Task<bool> UpdateService::launchInstaller(QString path, bool silent)
{
    // Checked again right before the start: the file may have changed since.
    if (!geprueft(path)) {
        logger().error(tag, QStringLiteral("Installer refused: %1 does not match the manifest's SHA-256")
                             .arg(protokollDatei(path)));
        co_return false;
    }
    auto& uebergabe = Plattform::hole<InstallerUebergabe>();
    QStringList schalter;
    if (silent)
        schalter << QStringLiteral("/VERYSILENT") << QStringLiteral("/SUPPRESSMSGBOXES") << QStringLiteral("/NORESTART")
                 << QStringLiteral("/CLOSEAPPLICATIONS") << QStringLiteral("/NOCANCEL");
    schalter << QStringLiteral("/LOG=") + imOrdner(uebergabe.systemTempOrdner(), QLatin1String(installerLogName));
    logger().info(tag, QStringLiteral("Windows: launching installer (silent=%1) [%2]")
                        .arg(silent ? QStringLiteral("true") : QStringLiteral("false"),
                             schalter.join(QStringLiteral(", "))));
    try {
        uebergabe.starten(path, schalter);
    } catch (...) {
        logger().error(tag, QStringLiteral("Error launching installer: ")
                             + LoggerService::fehlerFuerLog(std::current_exception()));
        co_return false;
    }
    auto pause = Zeitgeber::warten(beendenNachMs);
    co_await pause;
    Plattform::hole<ProzessEnde>().beenden(0);
    // The process is ending: nobody continues after a hand-off.
    std::suspend_always aufgabe;
    co_await aufgabe;
    co_return true;
}

QCoro::Task<bool> UpdateService::installUnattended(UpdateInfo info)
{
    if (m_unbeaufsichtigt) {
        logger().info(tag, QStringLiteral("Unattended update already running - skipping"));
        co_return true;
    }
    m_unbeaufsichtigt = true;
    logger().info(tag, QStringLiteral("Unattended update to %1 starting").arg(info.version));
    Fortschritt still = [](double) {};
    auto laden = downloadUpdate(info.installerUrl, still, info.sha256, info.groesse);
    const std::optional<QString> pfad = co_await laden;
    if (!pfad) {
        logger().error(tag,
                    QStringLiteral("Unattended download failed or failed verification - staying on current version"));
        m_unbeaufsichtigt = false;
        co_return false;
    }
    auto start = launchInstaller(*pfad, true);
    const bool ok = co_await start;
    if (!ok) {
        m_unbeaufsichtigt = false;
        co_return false;
    }
    co_return true;
}

bool UpdateService::isAutoUpdateEnabled()
{
    return schluessel::autoUpdateEnabled.lesen(Plattform::hole<Einstellungen>());
}

QCoro::Task<> UpdateService::setAutoUpdateEnabled(bool enabled)
{
    schluessel::autoUpdateEnabled.schreiben(Plattform::hole<Einstellungen>(), enabled);
    co_return;
}

bool UpdateService::kannUnbeaufsichtigt() const
{
    return Plattform::hole<InstallerUebergabe>().kannInstallieren();
}

QCoro::Task<> UpdateService::checkAndInstallAtStartup()
{
    const QString pfeil = QStringLiteral("→ update: ");
    StartupDiagnostics::log(
        pfeil + QStringLiteral("startup check (current %1)").arg(Dienste::hole<Programmfassung>().text()));
    QString ausgang;
    try {
        if (!isAutoUpdateEnabled()) {
            ausgang = QStringLiteral("automatic updates switched off in preferences");
        } else {
            auto pruefung = checkForUpdate();
            const std::optional<UpdateInfo> info = co_await pruefung;
            if (!info) {
                ausgang = QStringLiteral("no newer version offered (or the check failed)");
            } else {
                logger().info(tag, QStringLiteral("Startup check found %1").arg(info->version));
                StartupDiagnostics::log(pfeil + QStringLiteral("%1 available, installing").arg(info->version));
                auto installieren = installUnattended(*info);
                const bool ok = co_await installieren;
                ausgang = ok ? QStringLiteral("another run is already applying %1").arg(info->version)
                             : QStringLiteral("installer hand-off failed for %1").arg(info->version);
            }
        }
    } catch (...) {
        const QString text = LoggerService::fehlerFuerLog(std::current_exception());
        ausgang = QStringLiteral("threw: ") + text;
        logger().error(tag, QStringLiteral("Startup check failed: ") + text);
    }
    StartupDiagnostics::log(pfeil + ausgang);
    const QString geraet = Dienste::hole<LoggerService>().deviceId().value_or(QStringLiteral("unknown"));
    auto hochladen = StartupDiagnostics::uploadToServer(Dienste::hole<Programmfassung>().text(), geraet);
    co_await hochladen;
}

} // namespace norvana

#include "UpdateService.moc"
