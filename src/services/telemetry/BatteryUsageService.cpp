#include "services/telemetry/BatteryUsageService.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/geraet/DeviceKeyService.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/AppLebenszyklus.h"
#include "services/platform/Einstellungen.h"
#include "services/platform/Konnektivitaet.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/Stromquelle.h"
#include "services/telemetry/BatteryPlatformState.h"
#include "utils/Fehler.h"
#include "utils/Frist.h"
#include "utils/Uhr.h"
#include "utils/Zahlbereich.h"
#include "utils/Zeitgeber.h"

#include <QCoreApplication>

using namespace std::chrono_literals;

namespace norvana {

namespace {

const QString tag = QStringLiteral("BATTERY");
const QString uploadPfad = QStringLiteral("/api/telemetry/battery_usage_test.php");
constexpr qint64 leseFristMs = 3000;

LoggerService& logger()
{
    return Dienste::hole<LoggerService>();
}

bool istLaden(AkkuZustand z)
{
    return z == AkkuZustand::laedt || z == AkkuZustand::voll || z == AkkuZustand::angeschlossenNichtLadend;
}

QDateTime jetztUtc()
{
    return Uhr::jetzt().toUTC();
}

} // namespace

BatteryUsageService::Umgebung::Umgebung(NetworkSource quelle) : m_vorher(setzeUmgebendeQuelle(quelle)) {}

BatteryUsageService::Umgebung::~Umgebung()
{
    setzeUmgebendeQuelle(m_vorher);
}

std::unique_ptr<BatteryUsageService> BatteryUsageService::standard()
{
    return std::make_unique<BatteryUsageService>(&Dienste::hole<DeviceKeyService>());
}

BatteryUsageService::BatteryUsageService(DeviceKeyService* geraete, QObject* parent)
    : QObject(parent), m_geraete(geraete), m_letzteAnrechnungMs(Uhr::monoton())
{
}

BatteryUsageService::~BatteryUsageService()
{
    if (m_httpClient && !QCoreApplication::instance())
        (void)new std::shared_ptr<HttpClient>(std::move(m_httpClient)); // Qt is gone: leave it
}

DeviceKeyService& BatteryUsageService::geraete() const
{
    return m_geraete ? *m_geraete : Dienste::hole<DeviceKeyService>();
}

NetworkSource BatteryUsageService::currentSource()
{
    return umgebendeQuelle();
}

QList<BatteryUsageSegment> BatteryUsageService::warteschlange() const
{
    QList<BatteryUsageSegment> liste;
    liste.reserve(m_warteschlange.size());
    for (const auto& s : m_warteschlange)
        liste.append(*s);
    return liste;
}

void BatteryUsageService::noteNetworkRequest(NetworkSource source)
{
    if (m_aktuell)
        m_aktuell->addRequest(source);
}

void BatteryUsageService::notePushWakeup()
{
    if (m_aktuell)
        ++m_aktuell->pushWakeups;
}

QCoro::Task<> BatteryUsageService::noteBackgroundWsReconnect()
{
    try {
        Einstellungen& e = Plattform::hole<Einstellungen>();
        schluessel::batteryUsageBgWsReconnects.schreiben(e, schluessel::batteryUsageBgWsReconnects.lesen(e) + 1);
    } catch (...) {
    }
    co_return;
}

bool BatteryUsageService::_hasConsent()
{
    try {
        return schluessel::diagnosticEnabled.lesen(Plattform::hole<Einstellungen>());
    } catch (...) {
        logger().warning(tag, QStringLiteral("Zustimmung nicht lesbar: ") +
                                  LoggerService::fehlerFuerLog(std::current_exception()));
    }
    return false;
}

QCoro::Task<> BatteryUsageService::start(QString appVersion, QString deviceId)
{
    m_appVersion = appVersion;
    if (m_gestartet)
        co_return;
    if (!_hasConsent()) {
        logger().info(tag, QStringLiteral("Akku-Messung nicht gestartet: keine Diagnose-Zustimmung"));
        co_return;
    }
    m_gestartet = true;
    m_deviceId = deviceId;
    m_httpClient = std::shared_ptr<HttpClient>(HttpClientFactory::createPinnedHttpClient(10s, 10s));
    _loadPending();

    m_lebenszyklus = connect(&Dienste::hole<AppLebenszyklus>(), &AppLebenszyklus::zustandGeaendert, this,
                             &BatteryUsageService::_onLifecycle);

    Stromquelle& strom = Plattform::hole<Stromquelle>();
    m_strom = &strom;
    m_zustandsStrom = connect(&strom, &Stromquelle::zustandGeaendert, this, &BatteryUsageService::_onBatteryState);
    m_zustandsFehler = connect(&strom, &Stromquelle::stromFehler, this, [](const QString& fehler) {
        logger().debug(tag, QStringLiteral("Akkuzustand nicht lesbar: ") + LoggerService::fehlerFuerLog(fehler));
    });
    try {
        strom.beobachten();
    } catch (...) {
        disconnect(m_zustandsStrom);
        disconnect(m_zustandsFehler);
        logger().warning(tag, QStringLiteral("Akku-Zustandsstrom nicht verfügbar: ") +
                                  LoggerService::fehlerFuerLog(std::current_exception()));
    }

    QPointer<BatteryUsageService> self(this);
    auto laden = _refreshChargingState();
    co_await laden;
    if (!self)
        co_return;
    auto probe = _sampleNow();
    co_await probe;
    if (self && m_gestartet)
        logger().info(tag, QStringLiteral("Akku-Messung gestartet (Abtastung alle 15 min)"));
}

QCoro::Task<> BatteryUsageService::stop()
{
    if (m_gestartet) {
        m_gestartet = false;
        _stopSampleTimer();
        disconnect(m_zustandsStrom);
        disconnect(m_zustandsFehler);
        disconnect(m_lebenszyklus);
        m_strom = nullptr;
        m_aktuell.reset();
        if (m_httpClient) {
            try {
                m_httpClient->close();
            } catch (...) {
            }
            m_httpClient.reset();
        }
    }
    m_warteschlange.clear();
    _persistPending();
    logger().info(tag, QStringLiteral("Akku-Messung widerrufen, Warteschlange geleert"));
    co_return;
}

QCoro::Task<> BatteryUsageService::_refreshChargingState()
{
    QPointer<BatteryUsageService> self(this);
    bool laedt = false;
    try {
        if (m_strom) {
            auto lesen = mitFrist(m_strom->zustand(), leseFristMs);
            const std::optional<AkkuZustand> zustand = co_await lesen;
            laedt = zustand && istLaden(*zustand);
        }
    } catch (...) {
        laedt = false;
    }
    if (self)
        m_laedt = laedt;
}

QCoro::Task<std::optional<int>> BatteryUsageService::_readLevel()
{
    try {
        if (!m_strom)
            co_return std::nullopt;
        auto lesen = mitFrist(m_strom->ladestand(), leseFristMs);
        const std::optional<std::optional<int>> antwort = co_await lesen;
        if (!antwort || !*antwort || **antwort < 0 || **antwort > 100)
            co_return std::nullopt;
        const int stand = **antwort;
        co_return stand;
    } catch (...) {
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> BatteryUsageService::_connectionType()
{
    try {
        auto frage = Plattform::hole<Konnektivitaet>().pruefen();
        const QStringList arten = co_await frage;
        for (const char* art : {"wifi", "mobile", "ethernet", "vpn", "none"})
            if (arten.contains(QLatin1String(art)))
                co_return QString::fromLatin1(art);
    } catch (...) {
    }
    co_return std::nullopt;
}

void BatteryUsageService::_accrueStateTime()
{
    const qint64 jetzt = Uhr::monoton();
    const qint64 ms = jetzt - m_letzteAnrechnungMs;
    if (m_aktuell && ms > 0) {
        qint64& summe = m_vordergrund ? m_aktuell->foregroundMs : m_aktuell->backgroundMs;
        summe = zahlbereich::summeGesaettigt(summe, ms);
    }
    m_letzteAnrechnungMs = jetzt;
}

void BatteryUsageService::_drainBackgroundCounters()
{
    if (!m_aktuell)
        return;
    try {
        Einstellungen& e = Plattform::hole<Einstellungen>();
        const qint64 n = schluessel::batteryUsageBgWsReconnects.lesen(e);
        if (n > 0) {
            m_aktuell->wsReconnects = zahlbereich::summeGesaettigt(m_aktuell->wsReconnects, n);
            schluessel::batteryUsageBgWsReconnects.schreiben(e, 0);
        }
    } catch (...) {
    }
}

QCoro::Task<> BatteryUsageService::_sampleNow()
{
    if (!m_gestartet || m_laedt)
        co_return;
    QPointer<BatteryUsageService> self(this);
    auto lesen = _readLevel();
    const std::optional<int> stand = co_await lesen;
    // Stopped or charging meanwhile: this sample no longer counts.
    if (!self || !stand || !m_gestartet || m_laedt)
        co_return;

    const BatterySample probe{jetztUtc(), *stand, Uhr::monoton()};
    _accrueStateTime();
    _drainBackgroundCounters();
    auto extrasLesen = BatteryPlatformState::read();
    const BatteryPlatformState extras = co_await extrasLesen;
    if (!self || !m_gestartet || m_laedt)
        co_return;

    if (m_aktuell) {
        // Set back, the wall clock already ends the segment as a gap; set
        // forward, the segment would take the jump as measured time.
        const qint64 wandMs = m_aktuell->endedAt.msecsTo(probe.zeit);
        if (wandMs - (probe.monotonMs - m_letzteProbeMs) > uhrSprungToleranzMs)
            m_aktuell->close(BatterySegmentClose::gap);
        const bool genommen = m_aktuell->addSample(probe);
        if (genommen)
            m_letzteProbeMs = probe.monotonMs;
        if (genommen && m_aktuell->closedReason != BatterySegmentClose::rollover) {
            _ensureSampleTimer();
            co_return;
        }
        const BatterySegmentClose grund =
            genommen ? BatterySegmentClose::rollover : m_aktuell->closedReason.value_or(BatterySegmentClose::gap);
        auto schliessen = _closeCurrent(grund);
        co_await schliessen;
        if (!self || !m_gestartet || m_laedt)
            co_return;
    }
    auto oeffnen = _openSegment(probe, extras.chargeUah);
    co_await oeffnen;
    if (self)
        _ensureSampleTimer();
}

QCoro::Task<> BatteryUsageService::_openSegment(BatterySample probe, std::optional<qint64> ladung)
{
    QPointer<BatteryUsageService> self(this);
    auto frage = _connectionType();
    const std::optional<QString> verbindung = co_await frage;
    // Another flow may have opened one meanwhile; that one stays.
    if (!self || !m_gestartet || m_laedt || m_aktuell)
        co_return;
    m_aktuell.emplace(probe.zeit, probe.level, ladung, verbindung);
    m_letzteAnrechnungMs = probe.monotonMs;
    m_letzteProbeMs = probe.monotonMs;
}

QCoro::Task<> BatteryUsageService::_closeCurrent(BatterySegmentClose grund)
{
    if (!m_aktuell)
        co_return;
    QPointer<BatteryUsageService> self(this);
    _accrueStateTime();
    BatteryUsageSegment segment = std::move(*m_aktuell);
    m_aktuell.reset();

    auto extrasLesen = BatteryPlatformState::read();
    const BatteryPlatformState extras = co_await extrasLesen;
    // A stop meanwhile drops the segment like an open one.
    if (!self || !m_gestartet)
        co_return;
    segment.powerSaveMode = extras.powerSaveMode;
    segment.standbyBucket = extras.standbyBucket;
    segment.dozeExempt = extras.dozeExempt;
    segment.thermalStatus = extras.thermalStatus;
    segment.close(grund);

    const int sturz = segment.startLevel - segment.endLevel;
    if (sturz < 1 && segment.closedReason != BatterySegmentClose::gap)
        co_return;

    while (m_warteschlange.size() >= warteschlangeMax)
        m_warteschlange.removeFirst();
    m_warteschlange.append(std::make_shared<BatteryUsageSegment>(segment));
    _persistPending();

    QString rate;
    if (const std::optional<double> r = segment.drainPerHour())
        rate = QStringLiteral(" (%1 %/h)").arg(QString::number(*r, 'f', 2));
    QStringList quellen;
    for (const auto& [q, anzahl] : segment.requestsBySource)
        quellen << QStringLiteral("%1=%2").arg(networkSourceName(q)).arg(anzahl);
    logger().info(tag, QStringLiteral("Akku-Fenster abgeschlossen: %1 % in %2 min%3, %4 Netzanfragen (%5), "
                                      "%6 WS-Reconnects, zuverlässig=%7")
                           .arg(sturz)
                           .arg(segment.durationUs() / 60'000'000)
                           .arg(rate)
                           .arg(segment.networkRequests())
                           .arg(quellen.join(QStringLiteral(", ")))
                           .arg(segment.wsReconnects)
                           .arg(segment.isReliable() ? QStringLiteral("true") : QStringLiteral("false")));
    _hochladen();
}

void BatteryUsageService::_ensureSampleTimer()
{
    if (m_abtastung || !m_gestartet || m_laedt)
        return;
    m_abtastung = new Zeitgeber(this);
    connect(m_abtastung, &Zeitgeber::timeout, this, &BatteryUsageService::_abtasten);
    m_abtastung->start(abtastungMs);
}

void BatteryUsageService::_stopSampleTimer()
{
    if (!m_abtastung)
        return;
    m_abtastung->stop();
    m_abtastung->deleteLater();
    m_abtastung = nullptr;
}

void BatteryUsageService::_abtasten()
{
    auto probe = _sampleNow();
    Q_UNUSED(probe)
}

void BatteryUsageService::_hochladen()
{
    auto hoch = flush();
    Q_UNUSED(hoch)
}

void BatteryUsageService::_onLifecycle(AppLebenszustand zustand)
{
    const bool vorne = zustand == AppLebenszustand::resumed;
    if (vorne == m_vordergrund)
        return;
    _accrueStateTime();
    m_vordergrund = vorne;
    _abtasten();
}

void BatteryUsageService::_onBatteryState(AkkuZustand zustand)
{
    const bool laedt = istLaden(zustand);
    if (laedt == m_laedt)
        return;
    if (laedt) {
        m_laedt = true;
        auto schliessen = _closeCurrent(BatterySegmentClose::charging);
        Q_UNUSED(schliessen)
        _stopSampleTimer();
    } else {
        m_laedt = false;
        _abtasten();
    }
}

void BatteryUsageService::_loadPending()
{
    std::optional<QString> text;
    try {
        text = schluessel::batteryUsageSegments.suchen(Plattform::hole<Einstellungen>());
    } catch (...) {
        logger().warning(tag, QStringLiteral("Akku-Warteschlange nicht lesbar: ") +
                                  LoggerService::fehlerFuerLog(std::current_exception()));
        return;
    }
    if (!text || text->isEmpty())
        return;
    try {
        const std::optional<Json> liste = json::parsen(text->toUtf8());
        if (!liste || !liste->is_array())
            throw Fehler(QStringLiteral("FormatException: not a JSON array"));
        for (const Json& element : *liste)
            if (element.is_object())
                m_warteschlange.append(std::make_shared<BatteryUsageSegment>(BatteryUsageSegment::ausJson(element)));
    } catch (...) {
        logger().warning(tag, QStringLiteral("Akku-Warteschlange nicht lesbar: ") +
                                  LoggerService::fehlerFuerLog(std::current_exception()));
    }
}

void BatteryUsageService::_persistPending()
{
    try {
        Json liste = Json::array();
        for (const auto& s : m_warteschlange)
            liste.push_back(s->toJson());
        schluessel::batteryUsageSegments.schreiben(Plattform::hole<Einstellungen>(), QString::fromUtf8(json::schreiben(liste)));
    } catch (...) {
        logger().warning(tag, QStringLiteral("Akku-Warteschlange nicht speicherbar: ") +
                                  LoggerService::fehlerFuerLog(std::current_exception()));
    }
}

QCoro::Task<> BatteryUsageService::flush()
{
    if (m_flushing || m_warteschlange.isEmpty() || !geraete().deviceKey())
        co_return;
    m_flushing = true;
    QPointer<BatteryUsageService> self(this);
    std::exception_ptr fehler;
    try {
        while (!m_warteschlange.isEmpty()) {
            const QList<std::shared_ptr<BatteryUsageSegment>> batch = m_warteschlange.mid(0, batchGroesse);
            auto senden = _pushBatch(batch);
            const bool gemeldet = co_await senden;
            if (!self)
                co_return;
            if (!gemeldet)
                break;
            // The queue may have changed meanwhile (cap, stop): exactly the sent ones go.
            m_warteschlange.removeIf([&batch](const std::shared_ptr<BatteryUsageSegment>& s) {
                return batch.contains(s);
            });
            _persistPending();
        }
    } catch (...) {
        fehler = std::current_exception();
    }
    if (!self)
        co_return;
    m_flushing = false;
    if (fehler)
        std::rethrow_exception(fehler);
}

QCoro::Task<bool> BatteryUsageService::_pushBatch(QList<std::shared_ptr<BatteryUsageSegment>> batch)
{
    QPointer<BatteryUsageService> self(this);
    const std::shared_ptr<HttpClient> client = m_httpClient;
    std::exception_ptr fehler;
    try {
        if (!client)
            throw Fehler(QStringLiteral("no HTTP client"));
        const std::optional<QString> schluessel = geraete().deviceKey();
        if (!schluessel)
            throw Fehler(QStringLiteral("no device key"));
        const QString fassung = m_appVersion.value_or(QString());
        const HttpKopfzeilen kopf = eigenerAbruf::kopfzeilen(
            {.userAgent = "NORVANA-Mitglied/" + (fassung.isEmpty() ? QByteArrayLiteral("unknown") : fassung.toUtf8()),
             .geraeteSchluessel = schluessel});
        Json body = Json::object();
        body["device_id"] = json::s(m_deviceId.value_or(QStringLiteral("unknown")));
        body["platform"] = "windows";
        body["os_version"] = json::s(Plattform::osVersion());
        if (!fassung.isEmpty())
            body["app_version"] = json::s(fassung);
        Json segmente = Json::array();
        for (const auto& s : batch)
            segmente.push_back(s->toJson());
        body["segments"] = std::move(segmente);

        const QUrl ziel = ServerAdresse::endpunkt(uploadPfad);
        const QByteArray daten = json::schreiben(body);
        auto senden = client->post(ziel, kopf, daten, 15s);
        const HttpAntwort antwort = co_await senden;
        if (!self)
            co_return false;
        const eigenerAbruf::Antwort gelesen =
            eigenerAbruf::lesen(antwort, QStringLiteral("Akku-Meldung fehlgeschlagen"),
                                [](const QString& zeile) { logger().warning(tag, zeile); });
        if (gelesen.statusOk)
            logger().info(tag, QStringLiteral("%1 Akku-Fenster gemeldet").arg(batch.size()));
        co_return gelesen.statusOk;
    } catch (...) {
        fehler = std::current_exception();
    }
    logger().debug(tag, QStringLiteral("Akku-Meldung verschoben: ") + LoggerService::fehlerFuerLog(fehler));
    co_return false;
}

} // namespace norvana
