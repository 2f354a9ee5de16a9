#include "services/platform/WlanInfo.h"
#include "utils/Fehler.h"

#include <qt_windows.h>
#include <wlanapi.h>

#include <utility>

namespace norvana {

namespace {

struct WlanSitzung
{
    HANDLE handle = nullptr;
    ~WlanSitzung()
    {
        if (handle)
            WlanCloseHandle(handle, nullptr);
    }
};

QString macText(const DOT11_MAC_ADDRESS& mac)
{
    QStringList teile;
    for (int i = 0; i < 6; ++i)
        teile << QStringLiteral("%1").arg(uint(mac[i]), 2, 16, QLatin1Char('0'));
    return teile.join(QLatin1Char(':'));
}

// Name and access point of the first connected Wi-Fi interface.
std::pair<QString, QString> lesen()
{
    WlanSitzung sitzung;
    DWORD version = 0;
    DWORD rc = WlanOpenHandle(2, nullptr, &version, &sitzung.handle);
    // No WLAN service (a desktop on a cable): no Wi-Fi.
    if (rc == ERROR_SERVICE_NOT_ACTIVE)
        return {};
    if (rc != ERROR_SUCCESS)
        throw Fehler(QStringLiteral("WlanOpenHandle failed: %1").arg(rc));
    PWLAN_INTERFACE_INFO_LIST liste = nullptr;
    rc = WlanEnumInterfaces(sitzung.handle, nullptr, &liste);
    if (rc != ERROR_SUCCESS)
        throw Fehler(QStringLiteral("WlanEnumInterfaces failed: %1").arg(rc));
    std::pair<QString, QString> ergebnis;
    DWORD fehler = ERROR_SUCCESS;
    for (DWORD i = 0; i < liste->dwNumberOfItems; ++i) {
        const WLAN_INTERFACE_INFO& info = liste->InterfaceInfo[i];
        if (info.isState != wlan_interface_state_connected)
            continue;
        PWLAN_CONNECTION_ATTRIBUTES verbindung = nullptr;
        DWORD groesse = 0;
        WLAN_OPCODE_VALUE_TYPE typ;
        rc = WlanQueryInterface(sitzung.handle, &info.InterfaceGuid, wlan_intf_opcode_current_connection, nullptr,
                                &groesse, reinterpret_cast<PVOID*>(&verbindung), &typ);
        if (rc != ERROR_SUCCESS) {
            fehler = rc;
            continue;
        }
        const DOT11_SSID& ssid = verbindung->wlanAssociationAttributes.dot11Ssid;
        ergebnis.first = QString::fromUtf8(reinterpret_cast<const char*>(ssid.ucSSID), int(ssid.uSSIDLength));
        ergebnis.second = macText(verbindung->wlanAssociationAttributes.dot11Bssid);
        WlanFreeMemory(verbindung);
        fehler = ERROR_SUCCESS;
        break;
    }
    WlanFreeMemory(liste);
    // Newer Windows versions refuse this without location access.
    if (fehler != ERROR_SUCCESS)
        throw Fehler(QStringLiteral("WlanQueryInterface failed: %1").arg(fehler));
    return ergebnis;
}

class WindowsWlanInfo final : public WlanInfo
{
public:
    QCoro::Task<bool> darfLesen() override { co_return true; }
    QCoro::Task<QString> ssid() override { co_return lesen().first; }
    QCoro::Task<QString> bssid() override { co_return lesen().second; }
};

} // namespace

std::unique_ptr<WlanInfo> WlanInfo::standard()
{
    return std::make_unique<WindowsWlanInfo>();
}

} // namespace norvana
