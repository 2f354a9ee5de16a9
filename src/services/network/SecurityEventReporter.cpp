#include "services/network/SecurityEventReporter.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/network/CircuitBreaker.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/NetworkDetailsService.h"
#include "services/network/NetworkErrorClassifier.h"
#include "services/network/NetworkInfoService.h"
#include "services/network/NetworkResilience.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/Konnektivitaet.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "utils/Fehler.h"
#include "utils/Uhr.h"
#include "utils/Zahlbereich.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>

namespace norvana {

namespace {

const QString tag = QStringLiteral("SECURITY");

LoggerService& logger()
{
    return Dienste::hole<LoggerService>();
}

} // namespace

std::unique_ptr<SecurityEventReporter> SecurityEventReporter::standard()
{
    return std::make_unique<SecurityEventReporter>(
        &Dienste::hole<NetworkResilience>(), &Dienste::hole<DeviceKeyService>());
}

SecurityEventReporter::SecurityEventReporter(NetworkResilience* netz, DeviceKeyService* geraet, QObject* parent)
    : QObject(parent), m_netz(netz), m_geraet(geraet)
{
}

SecurityEventReporter::~SecurityEventReporter()
{
    // The program's instance ends after the application object: its network
    // objects cannot be torn down any more.
    if (!QCoreApplication::instance())
        (void)m_httpClient.release();
}

DeviceKeyService& SecurityEventReporter::geraet() const
{
    return m_geraet ? *m_geraet : Dienste::hole<DeviceKeyService>();
}

NetworkResilience& SecurityEventReporter::netz() const
{
    return m_netz ? *m_netz : Dienste::hole<NetworkResilience>();
}

QList<SecurityEvent> SecurityEventReporter::queue() const
{
    QList<SecurityEvent> kopie;
    kopie.reserve(m_queue.size());
    for (const Eintrag& e : m_queue)
        kopie << *e;
    return kopie;
}

QCoro::Task<> SecurityEventReporter::start(QString appVersion, QString deviceId, std::optional<QString> platform,
                                           std::optional<QString> osVersion, std::optional<QString> mitgliedernummer)
{
    if (m_started) {
        if (mitgliedernummer)
            m_mitgliedernummer = mitgliedernummer;
        if (platform)
            m_platform = platform;
        if (osVersion)
            m_osVersion = osVersion;
        m_appVersion = appVersion;
        co_return;
    }
    m_started = true;
    m_appVersion = appVersion;
    m_deviceId = deviceId;
    m_platform = platform;
    m_osVersion = osVersion;
    m_mitgliedernummer = mitgliedernummer;
    m_httpClient = HttpClientFactory::createPinnedHttpClient(std::chrono::seconds(10), std::chrono::seconds(10));

    QPointer<SecurityEventReporter> self(this);
    auto laden = _loadQueue();
    co_await laden;
    if (!self)
        co_return;
    connect(&netz(), &NetworkResilience::events, this, &SecurityEventReporter::_onCircuitEvent);
    auto push = _attemptPush();
    Q_UNUSED(push) // runs on by itself
}

void SecurityEventReporter::_onCircuitEvent(const CircuitBreakerEvent& event)
{
    if (event.state == CircuitState::open && event.error) {
        auto aufnehmen = _recordFromCircuit(event);
        Q_UNUSED(aufnehmen)
    } else if (event.state == CircuitState::closed) {
        auto push = _attemptPush();
        Q_UNUSED(push)
    }
}

QCoro::Task<std::optional<QString>> SecurityEventReporter::_currentConnectionType()
{
    try {
        auto frage = Plattform::hole<Konnektivitaet>().pruefen();
        const QStringList ergebnisse = co_await frage;
        co_return NetworkInfoService::bevorzugteArt(ergebnisse);
    } catch (...) {
    }
    co_return std::nullopt;
}

QString SecurityEventReporter::_hostFromError(const QString& fehlerText)
{
    static const QRegularExpression hostFeld(QStringLiteral("host:\\s*([^\\s,]+)"));
    static const QRegularExpression adresse(QStringLiteral("https?://([^/\\s]+)"));
    for (const QRegularExpression* muster : {&hostFeld, &adresse}) {
        const QRegularExpressionMatch treffer = muster->match(fehlerText);
        if (treffer.hasMatch())
            return treffer.captured(1);
    }
    return ServerAdresse::apiBasis().host();
}

QCoro::Task<> SecurityEventReporter::_recordFromCircuit(CircuitBreakerEvent event)
{
    QPointer<SecurityEventReporter> self(this);
    auto art = _currentConnectionType();
    const std::optional<QString> typ = co_await art;
    if (!self)
        co_return;
    auto lesen = Dienste::hole<NetworkDetailsService>().collectIfGranted();
    const NetworkDetails netz = co_await lesen;
    if (!self)
        co_return;
    const QString text = fehlerText(event.error);
    SecurityEvent e;
    e.host = _hostFromError(text);
    e.category = event.category ? *event.category : NetworkErrorClassifier::categorize(event.error);
    e.errorMessage = text;
    e.networkType = typ;
    e.networkSsid = netz.ssid;
    e.networkBssid = netz.bssid;
    e.networkSsidDenied = netz.denied;
    e.firstSeen = event.timestamp.toUTC();
    e.lastSeen = e.firstSeen;
    auto aufnehmen = record(e);
    co_await aufnehmen;
}

QCoro::Task<> SecurityEventReporter::record(SecurityEvent event)
{
    const QString key = event.coalescingKey();
    const QDateTime jetzt = Uhr::jetzt();
    const qint64 monoton = Uhr::monoton();
    const auto imFenster = [&](const SecurityEvent& e) {
        if (e.zuletztMonotonMs)
            return monoton - *e.zuletztMonotonMs <= mergeWindowMs;
        // Loaded from storage: only the wall clock can tell.
        return e.lastSeen.msecsTo(jetzt) <= mergeWindowMs;
    };
    Eintrag treffer;
    for (const Eintrag& e : std::as_const(m_queue)) {
        if (m_unterwegs.contains(e))
            continue;
        if (e->coalescingKey() == key && imFenster(*e)) {
            treffer = e;
            break;
        }
    }
    event.zuletztMonotonMs = monoton;
    if (treffer) {
        // A clock set back must not move last seen before what is already known.
        treffer->lastSeen = std::max(treffer->lastSeen, event.lastSeen);
        treffer->occurrenceCount = zahlbereich::summeGesaettigt(treffer->occurrenceCount, event.occurrenceCount);
        treffer->zuletztMonotonMs = monoton;
    } else {
        while (m_queue.size() >= maxQueue)
            m_queue.removeFirst();
        m_queue.append(std::make_shared<SecurityEvent>(std::move(event)));
    }
    auto speichern = _persistQueue();
    co_await speichern;
}

QCoro::Task<> SecurityEventReporter::_attemptPush()
{
    if (m_pushing || !m_started || m_queue.isEmpty() || !geraet().deviceKey()) {
        emit pushBeendet();
        co_return;
    }
    m_pushing = true;
    QPointer<SecurityEventReporter> self(this);
    try {
        while (!m_queue.isEmpty()) {
            const QList<Eintrag> batch = m_queue.mid(0, batchSize);
            m_unterwegs = batch;
            auto senden = _pushBatch(batch);
            const bool gesendet = co_await senden;
            if (!self)
                co_return;
            m_unterwegs.clear();
            if (!gesendet)
                break;
            // By identity: the queue may have changed while the batch was away.
            for (const Eintrag& e : batch)
                m_queue.removeOne(e);
            auto speichern = _persistQueue();
            co_await speichern;
            if (!self)
                co_return;
        }
    } catch (...) {
        logger().debug(tag, QStringLiteral("TLS failure push deferred: ")
                                + LoggerService::fehlerFuerLog(std::current_exception()));
    }
    m_unterwegs.clear();
    m_pushing = false;
    emit pushBeendet();
}

QCoro::Task<bool> SecurityEventReporter::_pushBatch(QList<Eintrag> batch)
{
    const qsizetype anzahl = batch.size();
    try {
        const std::optional<QString> key = geraet().deviceKey();
        if (!key)
            throw Fehler(QStringLiteral("No device key"));
        const QString userAgent =
            QStringLiteral("NORVANA-Mitglied/") + m_appVersion.value_or(QStringLiteral("unknown"));

        Json body = Json::object();
        body["device_id"] = json::s(m_deviceId.value_or(QStringLiteral("unknown")));
        if (m_mitgliedernummer)
            body["mitgliedernummer"] = json::s(*m_mitgliedernummer);
        if (m_platform)
            body["platform"] = json::s(*m_platform);
        if (m_osVersion)
            body["os_version"] = json::s(*m_osVersion);
        if (m_appVersion)
            body["app_version"] = json::s(*m_appVersion);
        body["user_agent"] = json::s(userAgent);
        Json events = Json::array();
        for (const Eintrag& e : batch)
            events.push_back(e->toJson());
        body["events"] = std::move(events);

        const HttpKopfzeilen kopf =
            eigenerAbruf::kopfzeilen({.userAgent = userAgent.toUtf8(), .geraeteSchluessel = key});
        auto senden = m_httpClient->post(ServerAdresse::endpunkt(QStringLiteral("/api/security/tls_failure_test.php")),
                                         kopf, json::schreiben(body), std::chrono::milliseconds(pushLimitMs));
        const HttpAntwort antwort = co_await senden;
        const eigenerAbruf::Antwort gelesen =
            eigenerAbruf::lesen(antwort, QStringLiteral("TLS failure push failed"),
                                [](const QString& zeile) { logger().warning(tag, zeile); });
        if (gelesen.statusOk)
            logger().info(tag, QStringLiteral("Pushed %1 TLS failure events").arg(anzahl));
        co_return gelesen.statusOk;
    } catch (...) {
        logger().debug(tag, QStringLiteral("TLS failure push deferred: ")
                                + LoggerService::fehlerFuerLog(std::current_exception()));
    }
    co_return false;
}

QCoro::Task<> SecurityEventReporter::_loadQueue()
{
    try {
        auto lesen = schluessel::securityEventQueue.lesen(Plattform::hole<SichererSpeicher>());
        const std::optional<QString> text = co_await lesen;
        if (!text || text->isEmpty())
            co_return;
        const std::optional<Json> liste = json::parsen(text->toUtf8());
        if (!liste)
            throw Fehler(QStringLiteral("FormatException: stored queue is not JSON"));
        if (!liste->is_array())
            throw Fehler(QStringLiteral("TypeError: stored queue is not a list"));
        for (const Json& element : *liste) {
            if (!element.is_object())
                continue;
            m_queue.append(std::make_shared<SecurityEvent>(SecurityEvent::ausJson(element)));
        }
    } catch (...) {
        logger().warning(tag, QStringLiteral("Could not load security queue: ")
                                  + LoggerService::fehlerFuerLog(std::current_exception()));
    }
}

QCoro::Task<> SecurityEventReporter::_persistQueue()
{
    try {
        Json liste = Json::array();
        for (const Eintrag& e : std::as_const(m_queue))
            liste.push_back(e->toJson());
        const QString text = QString::fromUtf8(json::schreiben(liste));
        auto schreiben = schluessel::securityEventQueue.schreiben(Plattform::hole<SichererSpeicher>(), text);
        co_await schreiben;
    } catch (...) {
        logger().warning(tag, QStringLiteral("Could not persist security queue: ")
                                  + LoggerService::fehlerFuerLog(std::current_exception()));
    }
}

} // namespace norvana
