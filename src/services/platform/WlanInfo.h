#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

namespace norvana {

// The Wi-Fi network the computer is on. Without Wi-Fi (cable, no network)
// both readings are empty; a failing system call throws.
class WlanInfo
{
public:
    virtual ~WlanInfo() = default;

    // Whether the network name may be read; desktops need no permission.
    virtual QCoro::Task<bool> darfLesen() = 0;
    // The network name as the system reports it (quotes and blanks included).
    virtual QCoro::Task<QString> ssid() = 0;
    // The access point's hardware address ("aa:bb:cc:dd:ee:ff").
    virtual QCoro::Task<QString> bssid() = 0;

    static std::unique_ptr<WlanInfo> standard();
};

} // namespace norvana
