#include "basis/LoggerService.h"
#include "basis/LogAnbindung.h"
#include "basis/LogVersand.h"
#include "utils/Fehler.h"
#include "utils/FehlerText.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QPointer>
#include <QCoroSignal>
#include <QRandomGenerator>
#include <QSysInfo>
#include <algorithm>
#include <iterator>

namespace norvana {

namespace {
const QString fehlerTag = QStringLiteral("FEHLER");
constexpr int fehlerTextMaximum = 1000;
} // namespace

LoggerService::LoggerService(std::unique_ptr<LogAnbindung> anbindung, QObject* parent)
    : QObject(parent), m_anbindung(std::move(anbindung))
{
}

LoggerService::~LoggerService() = default;

QString LoggerService::fehlerFuerLog(const QString& fehlerText)
{
    return fehlerSaeubern(fehlerText, fehlerTextMaximum);
}

QString LoggerService::fehlerFuerLog(std::exception_ptr fehler)
{
    return fehlerFuerLog(fehlerText(fehler));
}

QString LoggerService::fehlerFuerLog(const std::exception& fehler)
{
    return fehlerFuerLog(QString::fromUtf8(fehler.what()));
}

bool LoggerService::_istFehler(const LogEntry& eintrag)
{
    return eintrag.level() == LogLevel::error || eintrag.tag() == fehlerTag;
}

bool LoggerService::pufferHatFehler() const
{
    return std::any_of(m_puffer.begin(), m_puffer.end(), [](const Gepuffert& g) { return _istFehler(g.eintrag); });
}

QList<LogEntry> LoggerService::uploadPuffer() const
{
    QList<LogEntry> liste;
    for (const Gepuffert& g : m_puffer)
        liste << g.eintrag;
    return liste;
}

void LoggerService::log(LogLevel level, const QString& tag, const QString& message)
{
    log(message, level, tag);
}

void LoggerService::fehlerZeile(const QString& message, Json felder, LogLevel level)
{
    log(message, level, fehlerTag, std::move(felder));
}

void LoggerService::log(const QString& message, LogLevel level, std::optional<QString> tag, std::optional<Json> felder)
{
    const QDateTime jetzt = Uhr::jetzt();
    LogEntry eintrag(jetzt, message, level, std::move(tag), std::move(felder));

    m_ansicht.append(eintrag);
    if (m_ansicht.size() > kapazitaet)
        m_ansicht.removeFirst();
    m_puffer.append({m_folge++, eintrag});
    if (m_puffer.size() > kapazitaet)
        m_puffer.remove(0, m_puffer.size() - kapazitaet);

    if (!_istFehler(eintrag) || !(m_uploadTimer || m_nurFehler))
        return;
    // A clock set back counts as a window that has passed.
    const qint64 seit = m_letzterUpload ? m_letzterUpload->msecsTo(jetzt) : -1;
    if (!m_letzterUpload || seit >= uploadFensterMs || seit < 0) {
        hochladenLosschicken();
        return;
    }
    if (m_nurFehler && !m_fehlerTimer) {
        m_fehlerTimer = new Zeitgeber(this);
        m_fehlerTimer->setEinmalig(true);
        connect(m_fehlerTimer, &Zeitgeber::timeout, this, [this] {
            m_fehlerTimer->deleteLater();
            m_fehlerTimer = nullptr;
            hochladenLosschicken();
        });
        m_fehlerTimer->start(uploadFensterMs - seit);
    }
}

void LoggerService::hochladenLosschicken()
{
    auto hochladen = _uploadLogsToServer();
    Q_UNUSED(hochladen) // runs on by itself
}

std::optional<QString> LoggerService::_uploadKey() const
{
    QString roh;
    if (m_mitgliedernummer)
        roh = *m_mitgliedernummer;
    else if (m_deviceId)
        roh = *m_deviceId;
    else
        return std::nullopt;
    QString schluessel;
    for (QChar c : roh)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('-'))
            schluessel += c;
    if (schluessel.isEmpty())
        return std::nullopt;
    return schluessel;
}

void LoggerService::zurueckstellen(QList<Gepuffert> batch)
{
    // Back in log order, in front of what was logged meanwhile: the cap then
    // drops the oldest entries first.
    QList<Gepuffert> neu;
    neu.reserve(batch.size() + m_puffer.size());
    std::merge(std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()),
               std::make_move_iterator(m_puffer.begin()), std::make_move_iterator(m_puffer.end()),
               std::back_inserter(neu), [](const Gepuffert& a, const Gepuffert& b) { return a.folge < b.folge; });
    m_puffer = std::move(neu);
}

QCoro::Task<> LoggerService::_uploadLogsToServer()
{
    if (m_puffer.isEmpty())
        co_return;
    const std::optional<QString> schluessel = _uploadKey();
    if (!schluessel)
        co_return;
    m_letzterUpload = Uhr::jetzt();
    QList<Gepuffert> batch = std::move(m_puffer);
    m_puffer.clear();

    Json logs = Json::array();
    for (const Gepuffert& g : batch)
        logs.push_back(g.eintrag.alsJson());
    Json body = Json::object();
    body["mitgliedernummer"] = json::s(*schluessel);
    body["device_id"] = m_deviceId ? Json(json::s(*m_deviceId)) : Json(nullptr);
    body["platform"] = "windows";
    body["app_version"] = m_appVersion ? Json(json::s(*m_appVersion)) : Json(nullptr);
    body["logs"] = std::move(logs);

    auto senden = m_anbindung->hochladen(json::schreiben(body), batch.size(), m_zaehler);
    // The upload runs on by itself: the logger may be gone when it ends.
    const QPointer<LoggerService> selbst(this);
    const bool erfolg = co_await senden;
    if (!selbst)
        co_return;
    if (!erfolg)
        zurueckstellen(std::move(batch));
    emit uploadBeendet(erfolg);
}

void LoggerService::startUpload(std::optional<QString> mitgliedernummer, QString appVersion)
{
    m_mitgliedernummer = std::move(mitgliedernummer);
    m_appVersion = std::move(appVersion);
    delete m_uploadTimer;
    m_uploadTimer = new Zeitgeber(this);
    connect(m_uploadTimer, &Zeitgeber::timeout, this, &LoggerService::hochladenLosschicken);
    m_uploadTimer->start(m_anbindung->uploadIntervall(uploadFensterMs));

    info(QStringLiteral("LOG"), QStringLiteral("Log upload started for %1 v%2 (every %3s)")
                                    .arg(_uploadKey().value_or(QStringLiteral("unidentified device")),
                                         *m_appVersion)
                                    .arg(uploadFensterMs / 1000));
    if (pufferHatFehler())
        hochladenLosschicken();
}

void LoggerService::stopUpload()
{
    delete m_uploadTimer;
    m_uploadTimer = nullptr;
    info(QStringLiteral("LOG"), QStringLiteral("Log upload stopped"));
}

void LoggerService::nurFehlerHochladen(QCoro::Task<QString> appVersion)
{
    m_nurFehler = true;
    if (m_einrichtungGestartet)
        return;
    m_einrichtungGestartet = true;
    m_einrichtungLaeuft = true;
    auto einrichten = _hintergrundEinrichten(std::move(appVersion));
    Q_UNUSED(einrichten) // runs on by itself
}

QCoro::Task<> LoggerService::_hintergrundEinrichten(QCoro::Task<QString> fassung)
{
    try {
        if (!m_deviceId) {
            auto t = init();
            co_await t;
        }
        if (!m_mitgliedernummer) {
            try {
                if (auto nr = m_anbindung->gemerkteMitgliedernummer())
                    m_mitgliedernummer = *nr;
            } catch (...) {
            }
        }
        if (!m_appVersion) {
            const QString version = co_await fassung;
            m_appVersion = version;
        }
        if (pufferHatFehler()) {
            auto t = _uploadLogsToServer();
            co_await t;
        }
    } catch (...) {
        // the version or the upload failed: errors-only mode stays on
    }
    m_einrichtungLaeuft = false;
    emit einrichtungFertig();
}

QCoro::Task<> LoggerService::fehlerHochladen()
{
    if (m_einrichtungLaeuft) {
        auto fertig = qCoro(this, &LoggerService::einrichtungFertig);
        co_await fertig;
    }
    if (!pufferHatFehler())
        co_return;
    if (m_fehlerTimer) {
        m_fehlerTimer->stop();
        m_fehlerTimer->deleteLater();
        m_fehlerTimer = nullptr;
    }
    auto t = _uploadLogsToServer();
    co_await t;
}

QCoro::Task<bool> LoggerService::pushToServer(QString mitgliedernummer)
{
    if (m_ansicht.isEmpty())
        co_return true;
    Json liste = Json::array();
    for (const LogEntry& e : m_ansicht)
        liste.push_back(Json{{"timestamp", json::s(LogEntry::isoZeit(e.timestamp()))},
                             {"level", json::s(logLevelName(e.level()))},
                             {"tag", e.tag() ? Json(json::s(*e.tag())) : Json(nullptr)},
                             {"message", json::s(e.message())}});
    std::exception_ptr fehler;
    try {
        if (!m_versand)
            throw Fehler(QStringLiteral("no way to send logs"));
        auto senden = m_versand->pushLogs(m_deviceId.value_or(QStringLiteral("unknown")), std::move(liste),
                                          m_machineName.value_or(QStringLiteral("unknown")), mitgliedernummer,
                                          QStringLiteral("windows ") + m_anbindung->betriebssystem());
        const LogVersand::Ergebnis ergebnis = co_await senden;
        if (ergebnis.gespeichert) {
            info(QStringLiteral("SYS"), QStringLiteral("Logs pushed to server (%1 entries)").arg(m_ansicht.size()));
            co_return true;
        }
        warning(QStringLiteral("SYS"), QStringLiteral("Failed to push logs: ")
                                           + (ergebnis.meldung.isEmpty() ? QStringLiteral("null") : ergebnis.meldung));
        co_return false;
    } catch (...) {
        fehler = std::current_exception();
    }
    error(QStringLiteral("SYS"), QStringLiteral("Push logs error: ") + fehlerFuerLog(fehler));
    co_return false;
}

QString LoggerService::_generateDeviceId()
{
    quint32 worte[4];
    QRandomGenerator::system()->fillRange(worte);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(worte), sizeof worte).toHex());
}

QCoro::Task<> LoggerService::init()
{
    const QString host = QSysInfo::machineHostName();
    m_machineName = host.isEmpty() ? QStringLiteral("unknown") : host;

    QString id;
    try {
        auto lesen = m_anbindung->geraeteIdLesen();
        const std::optional<QString> gespeichert = co_await lesen;
        if (gespeichert && !gespeichert->isEmpty()) {
            id = *gespeichert;
        } else {
            id = _generateDeviceId();
            auto schreiben = m_anbindung->geraeteIdSpeichern(id);
            co_await schreiben;
        }
    } catch (...) {
        // this run only, not stored
        if (id.isEmpty())
            id = _generateDeviceId();
    }
    m_deviceId = id;
    info(QStringLiteral("SYS"), QStringLiteral("Logger initialized: deviceId=%1, machine=%2").arg(id, *m_machineName));
}

} // namespace norvana
