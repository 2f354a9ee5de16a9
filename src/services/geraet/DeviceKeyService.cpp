#include "services/geraet/DeviceKeyService.h"
#include "basis/LoggerService.h"
#include "basis/Startprotokoll.h"
#include "services/Dienste.h"
#include "services/network/EigenerAbruf.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/DeviceInfoProvider.h"
#include "services/platform/Konnektivitaet.h"
#include "services/platform/Plattform.h"
#include "services/platform/Schluessel.h"
#include "services/platform/SichererSpeicher.h"
#include "services/platform/Stromquelle.h"
#include "services/telemetry/BatteryUsageService.h"
#include "utils/Fehler.h"
#include "utils/Frist.h"
#include "utils/Zeitgeber.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QNetworkInterface>
#include <QUuid>
#include <QWindow>
#include <cmath>

#include <norvana/BuildSettings.h>

namespace norvana {

namespace {

const QString tag = QStringLiteral("DEVICE");
constexpr qint64 akkuFrist = 3000;

LoggerService& logger()
{
    return Dienste::hole<LoggerService>();
}

HttpKopfzeilen kopfzeilen()
{
    return eigenerAbruf::kopfzeilen({.userAgent = QByteArrayLiteral("NORVANA-Mitglied/1.0")});
}

// The reply as JSON; a body that is no JSON is an error.
Json dekodieren(const QByteArray& body)
{
    auto j = json::parsen(body);
    if (!j)
        throw Fehler(QStringLiteral("FormatException: reply is not JSON"));
    return std::move(*j);
}

// A key of the reply; a reply that is no JSON object is of the wrong shape.
const Json& feld(const Json& antwort, const char* key)
{
    static const Json nichts;
    if (!antwort.is_object())
        throw Fehler(QStringLiteral("TypeError: reply is not a JSON object"));
    const Json* f = json::feld(antwort, key);
    return f ? *f : nichts;
}

bool erfolg(const Json& antwort)
{
    return json::wahrheit(feld(antwort, "success")) == true;
}

QString meldung(const Json& antwort)
{
    return json::text(feld(antwort, "message")).value_or(QStringLiteral("Unknown error"));
}

double zweiStellen(double x)
{
    return std::round(x * 100.0) / 100.0;
}

// The platform's battery state name.
QString zustandName(AkkuZustand zustand)
{
    switch (zustand) {
    case AkkuZustand::voll: return QStringLiteral("full");
    case AkkuZustand::laedt: return QStringLiteral("charging");
    case AkkuZustand::angeschlossenNichtLadend: return QStringLiteral("connectedNotCharging");
    case AkkuZustand::entlaedt: return QStringLiteral("discharging");
    case AkkuZustand::unbekannt: break;
    }
    return QStringLiteral("unknown");
}

ZeitUeberschreitung akkuZeit()
{
    return ZeitUeberschreitung(QStringLiteral("TimeoutException after %1: Future not completed")
                                   .arg(Startprotokoll::dauerText(std::chrono::milliseconds(akkuFrist))));
}

} // namespace

std::unique_ptr<DeviceKeyService> DeviceKeyService::standard()
{
    return std::make_unique<DeviceKeyService>();
}

DeviceKeyService::DeviceKeyService(std::unique_ptr<HttpClient> client, QObject* parent)
    : QObject(parent), m_client(std::move(client))
{
}

DeviceKeyService::~DeviceKeyService()
{
    if (!QCoreApplication::instance())
        (void)m_client.release();
}

HttpClient& DeviceKeyService::client()
{
    if (!m_client)
        m_client = HttpClientFactory::createPinnedHttpClient();
    return *m_client;
}

bool DeviceKeyService::istVpnName(const QString& name)
{
    const QString klein = name.toLower();
    for (const char* p : {"utun", "tun", "tap", "ppp", "wg", "ipsec", "vpn"})
        if (klein.startsWith(QLatin1String(p)))
            return true;
    return false;
}

QString DeviceKeyService::_generateDeviceId()
{
    try {
        const DeviceInfoProvider::Geraet g = Plattform::hole<DeviceInfoProvider>().lesen();
        const QByteArray text = (g.computerName + QLatin1Char('|') + g.machineId + QLatin1Char('|') + g.userName).toUtf8();
        return QStringLiteral("WIN_")
            + QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex().left(32));
    } catch (...) {
        return QStringLiteral("WIN_") + QUuid::createUuid().toString(QUuid::Id128).toLower();
    }
}

QList<QPair<QString, QString>> DeviceKeyService::_getDeviceInfo()
{
    DeviceInfoProvider::Geraet g;
    try {
        g = Plattform::hole<DeviceInfoProvider>().lesen();
    } catch (...) {
        g.computerName = QStringLiteral("unknown");
    }
    QString produkt = g.productName;
    // Windows 11 still names itself 10 in the registry.
    if (g.systemName == QLatin1String("Windows") && g.osBuild > 21999)
        produkt.replace(QStringLiteral("10"), QStringLiteral("11"));
    return {
        {QStringLiteral("device_name"), g.computerName},
        {QStringLiteral("platform"), QStringLiteral("%1 %2.%3 Build %4").arg(g.systemName).arg(g.osMajor).arg(g.osMinor).arg(g.osBuild)},
        {QStringLiteral("device_type"), QStringLiteral("desktop")},
        {QStringLiteral("os_version"), QStringLiteral("%1 (Build %2)").arg(produkt).arg(g.osBuild)},
    };
}

void DeviceKeyService::_ensureVersion()
{
    if (m_appVersion == QLatin1String("unknown"))
        m_appVersion = QString::fromUtf8(build::appVersion);
}

QCoro::Task<Json> DeviceKeyService::_collectExtendedDeviceData()
{
    Json daten = Json::object();

    Stromquelle& strom = Plattform::hole<Stromquelle>();
    for (int versuch = 1; versuch <= 3; ++versuch) {
        bool genommen = false;
        // A clean answer of "no battery" (a desktop) stays so: another reading after a pause
        // finds nothing new, and the start-up waits for it. Only a failed reading is tried again.
        bool keinerDa = false;
        try {
            auto lesen = mitFrist(strom.ladestand(), akkuFrist);
            const std::optional<std::optional<int>> antwort = co_await lesen;
            if (!antwort)
                throw akkuZeit();
            // No battery reads as a negative level.
            const int stand = antwort->value_or(-1);
            logger().debug(tag, QStringLiteral("Battery attempt %1: level=%2").arg(versuch).arg(stand));
            if (stand >= 0) {
                daten["battery_level"] = stand;
                auto zustandLesen = mitFrist(strom.zustand(), akkuFrist);
                const std::optional<AkkuZustand> zustand = co_await zustandLesen;
                if (!zustand)
                    throw akkuZeit();
                const QString name = zustandName(*zustand);
                daten["battery_state"] = json::s(name);
                logger().debug(tag, QStringLiteral("Battery: %1% %2").arg(stand).arg(name));
                genommen = true;
            } else {
                keinerDa = true;
            }
        } catch (...) {
            logger().warning(tag, QStringLiteral("Battery attempt %1 failed: %2")
                                      .arg(versuch)
                                      .arg(LoggerService::fehlerFuerLog(std::current_exception())));
        }
        if (genommen || keinerDa)
            break;
        if (versuch < 3) {
            auto pause = Zeitgeber::warten(500);
            co_await pause;
        }
    }

    try {
        auto frage = Plattform::hole<Konnektivitaet>().pruefen();
        const QStringList verbindungen = co_await frage;
        if (!verbindungen.isEmpty())
            daten["connection_type"] = json::s(verbindungen.first());
    } catch (...) {
        logger().warning(tag, QStringLiteral("Connection check failed: ")
                                  + LoggerService::fehlerFuerLog(std::current_exception()));
    }

    try {
        bool vpn = false;
        for (const QNetworkInterface& s : QNetworkInterface::allInterfaces())
            vpn = vpn || istVpnName(s.name());
        daten["is_vpn"] = vpn;
    } catch (...) {
        logger().warning(tag, QStringLiteral("VPN detection failed: ")
                                  + LoggerService::fehlerFuerLog(std::current_exception()));
    }

    try {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QWindow* fenster = nullptr;
            for (QWindow* w : QGuiApplication::topLevelWindows())
                if (w->isVisible() && w->type() == Qt::Window) {
                    fenster = w;
                    break;
                }
            if (fenster) {
                const qreal dpr = fenster->devicePixelRatio();
                const QSizeF physisch = QSizeF(fenster->size()) * dpr;
                if (!physisch.isEmpty() && dpr > 0) {
                    daten["screen_width_dp"] = qRound(physisch.width() / dpr);
                    daten["screen_height_dp"] = qRound(physisch.height() / dpr);
                    daten["device_pixel_ratio"] = zweiStellen(dpr);
                }
            }
        }
        daten["text_scale"] = zweiStellen(Plattform::hole<DeviceInfoProvider>().textSkalierung());
    } catch (...) {
        logger().warning(tag, QStringLiteral("Display/accessibility data failed: ")
                                  + LoggerService::fehlerFuerLog(std::current_exception()));
    }

    QStringList schluessel;
    for (const auto& [k, v] : daten.items())
        schluessel << json::q(k);
    logger().info(tag, QStringLiteral("Extended device data collected: [%1]").arg(schluessel.join(QStringLiteral(", "))));
    co_return daten;
}

QCoro::Task<bool> DeviceKeyService::initialize()
{
    std::exception_ptr fehler;
    try {
        SichererSpeicher& speicher = Plattform::hole<SichererSpeicher>();
        auto schluessel = schluessel::deviceKey.lesen(speicher);
        std::optional<QString> key = co_await schluessel;
        auto kennung = schluessel::deviceId.lesen(speicher);
        std::optional<QString> id = co_await kennung;
        // An empty stored value counts as missing.
        m_deviceKey = key && !key->isEmpty() ? key : std::nullopt;
        m_deviceId = id && !id->isEmpty() ? id : std::nullopt;
        if (!m_deviceKey || !m_deviceId) {
            auto registrieren = _registerDevice();
            co_return co_await registrieren;
        }
        auto pruefen = _validateDeviceKey();
        co_return co_await pruefen;
    } catch (...) {
        fehler = std::current_exception();
    }
    logger().error(tag, QStringLiteral("DeviceKeyService.initialize error: ") + LoggerService::fehlerFuerLog(fehler));
    co_return false;
}

QCoro::Task<bool> DeviceKeyService::_registerDevice()
{
    std::exception_ptr fehler;
    try {
        _ensureVersion();
        // Kept only when the registration succeeds.
        const QString id = _generateDeviceId();
        const auto info = _getDeviceInfo();
        auto sammeln = _collectExtendedDeviceData();
        const Json erweitert = co_await sammeln;

        Json body = Json::object();
        body["device_id"] = json::s(id);
        body["device_name"] = json::s(info[0].second);
        body["platform"] = json::s(info[1].second);
        body["app_version"] = json::s(m_appVersion);
        body["device_type"] = json::s(info[2].second);
        body["os_version"] = json::s(info[3].second);
        for (const auto& [k, v] : erweitert.items())
            body[k] = v;

        auto senden = client().post(ServerAdresse::endpunkt(QStringLiteral("/api/device/register.php")), kopfzeilen(),
                                    json::schreiben(body));
        const HttpAntwort antwort = co_await senden;
        const Json daten = dekodieren(antwort.body);
        if (antwort.status == 200 && erfolg(daten)) {
            const std::optional<QString> key = json::text(feld(daten, "device_key"));
            if (!key || key->isEmpty())
                throw Fehler(QStringLiteral("TypeError: device_key is not a text"));
            SichererSpeicher& speicher = Plattform::hole<SichererSpeicher>();
            auto k = schluessel::deviceKey.schreiben(speicher, *key);
            co_await k;
            auto i = schluessel::deviceId.schreiben(speicher, id);
            co_await i;
            m_deviceKey = key;
            m_deviceId = id;
            logger().info(tag, QStringLiteral("Device registered successfully"));
            co_return true;
        }
        logger().warning(tag, QStringLiteral("Device registration failed: ") + meldung(daten));
        co_return false;
    } catch (...) {
        fehler = std::current_exception();
    }
    logger().error(tag, QStringLiteral("Device registration error: ") + LoggerService::fehlerFuerLog(fehler));
    co_return false;
}

QCoro::Task<bool> DeviceKeyService::_validateDeviceKey()
{
    std::exception_ptr fehler;
    try {
        _ensureVersion();
        const auto info = _getDeviceInfo();
        auto sammeln = _collectExtendedDeviceData();
        const Json erweitert = co_await sammeln;

        Json body = Json::object();
        body["device_key"] = json::s(m_deviceKey.value_or(QString()));
        body["app_version"] = json::s(m_appVersion);
        body["device_type"] = json::s(info[2].second);
        body["os_version"] = json::s(info[3].second);
        for (const auto& [k, v] : erweitert.items())
            body[k] = v;

        auto senden = client().post(ServerAdresse::endpunkt(QStringLiteral("/api/device/validate.php")), kopfzeilen(),
                                    json::schreiben(body));
        const HttpAntwort antwort = co_await senden;
        const Json daten = dekodieren(antwort.body);
        if (antwort.status == 200 && erfolg(daten))
            co_return true;
        if (antwort.status == 403) {
            logger().warning(tag, QStringLiteral("Device key revoked, re-registering..."));
            auto loeschen = _clearDeviceKey();
            co_await loeschen;
            auto registrieren = _registerDevice();
            co_return co_await registrieren;
        }
        logger().warning(tag, QStringLiteral("Device key validation failed: ") + meldung(daten));
        co_return false;
    } catch (...) {
        fehler = std::current_exception();
    }
    // A device that cannot reach the server keeps working with its stored key.
    logger().info(tag, QStringLiteral("Device key validation error (assuming valid): ") + LoggerService::fehlerFuerLog(fehler));
    co_return true;
}

QCoro::Task<> DeviceKeyService::_clearDeviceKey()
{
    try {
        SichererSpeicher& speicher = Plattform::hole<SichererSpeicher>();
        auto k = schluessel::deviceKey.loeschen(speicher);
        co_await k;
        auto i = schluessel::deviceId.loeschen(speicher);
        co_await i;
    } catch (...) {
        logger().warning(tag, QStringLiteral("SecureStorage delete failed: ")
                                  + LoggerService::fehlerFuerLog(std::current_exception()));
    }
    m_deviceKey.reset();
    m_deviceId.reset();
}

QCoro::Task<> DeviceKeyService::updateExtendedData()
{
    const std::optional<QString> key = m_deviceKey;
    if (!key)
        co_return;
    auto sammeln = _collectExtendedDeviceData();
    const Json erweitert = co_await sammeln;
    if (erweitert.empty())
        co_return;
    Dienste::hole<BatteryUsageService>().noteNetworkRequest(NetworkSource::deviceData);

    Json body = Json::object();
    body["device_key"] = json::s(*key);
    for (const auto& [k, v] : erweitert.items())
        body[k] = v;
    try {
        auto senden = client().post(ServerAdresse::endpunkt(QStringLiteral("/api/device/validate.php")), kopfzeilen(),
                                    json::schreiben(body), std::chrono::seconds(5));
        co_await senden;
        logger().debug(tag, QStringLiteral("Extended device data updated on server"));
    } catch (...) {
        logger().warning(tag, QStringLiteral("Extended data update failed: ")
                                  + LoggerService::fehlerFuerLog(std::current_exception()));
    }
}

} // namespace norvana
