#include "services/telemetry/DiagnosticService.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/Programmfassung.h"
#include "services/background/Energiepolitik.h"
#include "services/network/HttpClient.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/Stromquelle.h"
#include "services/telemetry/BatteryUsageService.h"
#include "services/telemetry/StartupDiagnostics.h"
#include "utils/Fehler.h"
#include "utils/Frist.h"
#include "utils/Uhr.h"
#include "utils/Zeitgeber.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QPointer>
#include <QRandomGenerator>

#include <norvana/BuildSettings.h>

using namespace std::chrono_literals;

namespace norvana {

namespace {

constexpr qint64 akkuFristMs = 3000;


void konsole(const QString& zeile)
{
    qDebug().noquote() << zeile;
}

QString isoLokal(const QDateTime& zeit)
{
    return zeit.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString zustandName(AkkuZustand z)
{
    switch (z) {
    case AkkuZustand::voll: return QStringLiteral("full");
    case AkkuZustand::laedt: return QStringLiteral("charging");
    case AkkuZustand::angeschlossenNichtLadend: return QStringLiteral("connected_not_charging");
    case AkkuZustand::entlaedt: return QStringLiteral("discharging");
    case AkkuZustand::unbekannt: break;
    }
    return QStringLiteral("unknown");
}

ZeitUeberschreitung akkuZeit()
{
    return ZeitUeberschreitung(QStringLiteral("TimeoutException after %1: Future not completed")
                                   .arg(StartupDiagnostics::dauerText(std::chrono::milliseconds(akkuFristMs))));
}

Json _getMemoryInfo()
{
    const qint64 pid = QCoreApplication::applicationPid();
    if (pid <= 0)
        return Json::object();
    return Json{{"pid", pid}};
}

} // namespace

std::unique_ptr<DiagnosticService> DiagnosticService::standard()
{
    return std::make_unique<DiagnosticService>();
}

DiagnosticService::DiagnosticService(QObject* parent)
    : QObject(parent), m_sessionStart(Uhr::jetzt()), m_sessionStartMonoton(Uhr::monoton()),
      m_client(std::shared_ptr<HttpClient>(HttpClientFactory::createPinnedHttpClient()))
{
}

DiagnosticService::~DiagnosticService()
{
    if (!QCoreApplication::instance())
        (void)new std::shared_ptr<HttpClient>(std::move(m_client)); // Qt is gone: leave it
}

qint64 DiagnosticService::sendeIntervallMs() const
{
    return m_timer ? m_timer->intervall() : 0;
}

QCoro::Task<> DiagnosticService::_ensureAnonymousId()
{
    if (m_anonymousId)
        co_return;
    Einstellungen& e = Plattform::hole<Einstellungen>();
    std::optional<QString> id = schluessel::diagnosticAnonymousId.suchen(e);
    if (!id || id->isEmpty()) {
        QByteArray bytes(16, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
        id = QString::fromLatin1(bytes.toHex());
        schluessel::diagnosticAnonymousId.schreiben(e, *id);
    }
    m_anonymousId = id;
}

QCoro::Task<> DiagnosticService::start()
{
    QPointer<DiagnosticService> self(this);
    auto kennung = _ensureAnonymousId();
    co_await kennung;
    if (!self)
        co_return;
    m_userRole.reset();
    m_sessionStart = Uhr::jetzt();
    m_sessionStartMonoton = Uhr::monoton();
    m_appState = QStringLiteral("running");

    delete m_timer;
    m_timer = new Zeitgeber(this);
    connect(m_timer, &Zeitgeber::timeout, this, &DiagnosticService::_senden);
    m_timer->start(Energiepolitik::intervall(basisIntervallMs));

    _senden();
    konsole(QStringLiteral("[Diagnostic] Started (anonymous_id=%1)").arg(m_anonymousId.value_or(QString())));
}

QCoro::Task<> DiagnosticService::zustimmungSetzen(bool ja)
{
    Einstellungen& e = Plattform::hole<Einstellungen>();
    schluessel::diagnosticAsked.schreiben(e, true);
    schluessel::diagnosticEnabled.schreiben(e, ja);
    if (ja) {
        auto bericht = start();
        Q_UNUSED(bericht)
        auto messung = Dienste::hole<BatteryUsageService>().start(
            Dienste::hole<Programmfassung>().text(),
            Dienste::hole<LoggerService>().deviceId().value_or(QStringLiteral("unknown")));
        Q_UNUSED(messung)
    } else {
        auto ende = Dienste::hole<BatteryUsageService>().stop();
        co_await ende;
    }
}

void DiagnosticService::setScreen(const QString& name)
{
    m_lastScreen = name;
    _addAction(QStringLiteral("screen:") + name);
}

void DiagnosticService::setUser(const QString& role)
{
    m_userRole = role;
}

void DiagnosticService::_addAction(const QString& action)
{
    m_recentActions.append(QStringLiteral("[%1] %2").arg(isoLokal(Uhr::jetzt()), action));
    while (m_recentActions.size() > aktionenMax)
        m_recentActions.removeFirst();
}

QCoro::Task<std::pair<int, QString>> DiagnosticService::_getBatteryInfo()
{
    for (int versuch = 1; versuch <= 2; ++versuch) {
        try {
            Stromquelle& strom = Plattform::hole<Stromquelle>();
            auto standLesen = mitFrist(strom.ladestand(), akkuFristMs);
            const std::optional<std::optional<int>> stand = co_await standLesen;
            if (!stand)
                throw akkuZeit();
            auto zustandLesen = mitFrist(strom.zustand(), akkuFristMs);
            const std::optional<AkkuZustand> zustand = co_await zustandLesen;
            if (!zustand)
                throw akkuZeit();
            // No battery reads as a negative level.
            const int level = stand->value_or(-1);
            if (level >= 0) {
                std::pair<int, QString> ergebnis{level, zustandName(*zustand)};
                co_return ergebnis;
            }
        } catch (...) {
            konsole(QStringLiteral("[Diagnostic] Battery attempt %1 failed: %2")
                        .arg(versuch)
                        .arg(fehlerText(std::current_exception())));
        }
        if (versuch == 1) {
            auto pause = Zeitgeber::warten(300);
            co_await pause;
        }
    }
    std::pair<int, QString> fehlschlag{-1, QStringLiteral("error")};
    co_return fehlschlag;
}

Json DiagnosticService::_payload(int batteryLevel, const QString& batteryState) const
{
    const QDateTime jetzt = Uhr::jetzt();
    Json j = Json::object();
    j["timestamp"] = json::s(isoLokal(jetzt));
    j["anonymous_id"] = json::s(m_anonymousId.value_or(QString()));
    j["user_role"] = m_userRole ? Json(json::s(*m_userRole)) : Json(nullptr);
    j["app_state"] = json::s(m_appState);
    j["last_screen"] = json::s(m_lastScreen);
    j["session_start"] = json::s(isoLokal(m_sessionStart));
    j["session_duration_seconds"] = (Uhr::monoton() - m_sessionStartMonoton) / 1000;
    j["is_connected"] = m_connected;
    j["platform"] = "windows";
    j["platform_version"] = json::s(Plattform::osVersion());
    j["locale"] = json::s(QLocale::system().name());
    j["battery_level"] = batteryLevel;
    j["battery_state"] = json::s(batteryState);
    Json fehler = Json::array();
    for (const QString& f : m_recentErrors)
        fehler.push_back(json::s(f));
    j["recent_errors"] = fehler;
    Json aktionen = Json::array();
    for (const QString& a : m_recentActions.mid(0, 10))
        aktionen.push_back(json::s(a));
    j["recent_actions"] = aktionen;
    j["memory_usage"] = _getMemoryInfo();
    return j;
}

void DiagnosticService::_senden()
{
    auto bericht = _sendDiagnostics();
    Q_UNUSED(bericht)
}

QCoro::Task<> DiagnosticService::_sendDiagnostics()
{
    QPointer<DiagnosticService> self(this);
    const std::shared_ptr<HttpClient> client = m_client;
    int status = 0;
    try {
        auto akku = _getBatteryInfo();
        const std::pair<int, QString> batterie = co_await akku;
        if (!self)
            co_return;
        const QByteArray body = json::schreiben(_payload(batterie.first, batterie.second));
        Dienste::hole<BatteryUsageService>().noteNetworkRequest(NetworkSource::diagnostic);
        const HttpKopfzeilen kopf{{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
                                  {QByteArrayLiteral("User-Agent"), QByteArrayLiteral("NORVANA-Mitglieder-windows/1.0")},
                                  {QByteArrayLiteral("X-Diag-Key"), QByteArray(build::diagnoseSchluessel)}};
        const QUrl ziel = ServerAdresse::endpunkt(QStringLiteral("/api/diagnostic/log.php"));
        auto senden = client->post(ziel, kopf, body, 5s);
        const HttpAntwort antwort = co_await senden;
        status = antwort.status;
        if (status == 200)
            konsole(QStringLiteral("[Diagnostic] Sent successfully"));
    } catch (...) {
        konsole(QStringLiteral("[Diagnostic] Failed to send: ") + fehlerText(std::current_exception()));
    }
    if (self)
        emit berichtBeendet(status);
}

QCoro::Task<bool> shouldShowDiagnosticConsent()
{
    co_return schluessel::diagnosticAsked.suchen(Plattform::hole<Einstellungen>()) != true;
}

QCoro::Task<bool> isDiagnosticEnabled()
{
    co_return schluessel::diagnosticEnabled.lesen(Plattform::hole<Einstellungen>());
}

} // namespace norvana
