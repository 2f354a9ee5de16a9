#include "services/network/NetworkInfoService.h"
#include "services/network/HttpClientFactory.h"
#include "services/network/ServerAdresse.h"
#include "services/platform/Konnektivitaet.h"
#include "services/platform/Plattform.h"
#include "utils/Fehler.h"
#include "utils/Uhr.h"

#include <QDebug>
#include <chrono>

namespace norvana {

std::unique_ptr<NetworkInfoService> NetworkInfoService::standard()
{
    return std::make_unique<NetworkInfoService>();
}

NetworkInfoService::NetworkInfoService(QObject* parent) : QObject(parent) {}

QString NetworkInfoService::qualityFor(int latencyMs)
{
    if (latencyMs < 0)
        return QStringLiteral("offline");
    if (latencyMs < 100)
        return QStringLiteral("good");
    if (latencyMs <= 300)
        return QStringLiteral("medium");
    return QStringLiteral("poor");
}

std::optional<QString> NetworkInfoService::bevorzugteArt(const QStringList& ergebnisse)
{
    for (const char* art : {"wifi", "mobile", "ethernet", "vpn", "none"})
        if (ergebnisse.contains(QLatin1String(art)))
            return QString::fromLatin1(art);
    return std::nullopt;
}

QCoro::Task<Json> NetworkInfoService::getNetworkInfo()
{
    auto art = getConnectionType();
    co_await art;
    if (!m_gemessenMonoton || Uhr::monoton() - *m_gemessenMonoton > messAlterMs) {
        auto messen = measureLatency();
        co_await messen;
    }
    Json info = Json::object();
    info["connection_type"] = json::s(m_connectionType);
    info["latency_ms"] = m_latencyMs;
    info["quality"] = json::s(qualityFor(m_latencyMs));
    info["timestamp"] = json::s(Uhr::jetzt().toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")));
    co_return info;
}

QCoro::Task<QString> NetworkInfoService::getConnectionType()
{
    QString art = QStringLiteral("unknown");
    try {
        auto frage = Plattform::hole<Konnektivitaet>().pruefen();
        const QStringList ergebnisse = co_await frage;
        art = bevorzugteArt(ergebnisse).value_or(QStringLiteral("unknown"));
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[NetworkInfo] Error getting connection type: ")
                                  + fehlerText(std::current_exception());
    }
    m_connectionType = art;
    co_return art;
}

QCoro::Task<int> NetworkInfoService::measureLatency()
{
    using std::chrono::milliseconds;
    const Stoppuhr uhr;
    // Not the pinned client and not the request wrapper: the probe is neither
    // counted nor seen by the circuit breaker.
    auto client = HttpClientFactory::createDefaultHttpClient(milliseconds(verbindungsFristMs),
                                                             milliseconds(verbindungsFristMs));
    try {
        HttpAnfrage anfrage;
        anfrage.methode = QByteArrayLiteral("HEAD");
        anfrage.url = ServerAdresse::endpunkt(QStringLiteral("/api/auth/heartbeat_app.php"));
        anfrage.headers = {{QByteArrayLiteral("User-Agent"), QByteArrayLiteral("NORVANA-Mitglied/1.0")}};
        // Any status is an answer; the body (none for HEAD) is read and dropped.
        auto senden = client->send(anfrage, milliseconds(messFristMs));
        co_await senden;
        const int ms = int(uhr.ms());
        m_latencyMs = ms;
        m_lastMeasured = Uhr::jetzt();
        m_gemessenMonoton = Uhr::monoton();
        client->close();
        co_return ms;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("[NetworkInfo] Ping failed: ") + fehlerText(std::current_exception());
    }
    m_latencyMs = -1;
    client->close();
    co_return -1;
}

} // namespace norvana
