#include "services/network/NetworkDetailsService.h"
#include "basis/LoggerService.h"
#include "services/Dienste.h"
#include "services/platform/Plattform.h"
#include "services/platform/WlanInfo.h"

namespace norvana {

std::unique_ptr<NetworkDetailsService> NetworkDetailsService::standard()
{
    // The constructor is private: only the registry makes one.
    return std::unique_ptr<NetworkDetailsService>(new NetworkDetailsService);
}

std::optional<QString> NetworkDetailsService::ssidAus(const QString& roh)
{
    QString name = roh;
    name.remove(QLatin1Char('"'));
    name = name.trimmed();
    if (name.isEmpty() || name == QLatin1String("<unknown ssid>"))
        return std::nullopt;
    return name;
}

std::optional<QString> NetworkDetailsService::bssidAus(const QString& roh)
{
    const QString adresse = roh.trimmed();
    if (adresse.isEmpty() || adresse == QLatin1String("00:00:00:00:00:00"))
        return std::nullopt;
    return adresse;
}

QCoro::Task<bool> NetworkDetailsService::ssidBerechtigt()
{
    auto t = Plattform::hole<WlanInfo>().darfLesen();
    co_return co_await t;
}

QCoro::Task<NetworkDetails> NetworkDetailsService::collectIfGranted()
{
    auto frage = ssidBerechtigt();
    const bool darf = co_await frage;
    if (!darf) {
        NetworkDetails ohne;
        ohne.denied = true;
        co_return ohne;
    }
    auto lesen = _read();
    co_return co_await lesen;
}

QCoro::Task<NetworkDetails> NetworkDetailsService::requestSsidAccess()
{
    auto lesen = _read();
    co_return co_await lesen;
}

QCoro::Task<NetworkDetails> NetworkDetailsService::_read()
{
    WlanInfo& wlan = Plattform::hole<WlanInfo>();
    NetworkDetails details;
    std::exception_ptr fehler;
    try {
        auto name = wlan.ssid();
        details.ssid = ssidAus(co_await name);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler)
        Dienste::hole<LoggerService>().debug(QStringLiteral("SECURITY"),
                                        QStringLiteral("SSID read failed: ") + LoggerService::fehlerFuerLog(fehler));
    fehler = nullptr;
    try {
        auto adresse = wlan.bssid();
        details.bssid = bssidAus(co_await adresse);
    } catch (...) {
        fehler = std::current_exception();
    }
    if (fehler)
        Dienste::hole<LoggerService>().debug(QStringLiteral("SECURITY"),
                                        QStringLiteral("BSSID read failed: ") + LoggerService::fehlerFuerLog(fehler));
    co_return details;
}

} // namespace norvana
