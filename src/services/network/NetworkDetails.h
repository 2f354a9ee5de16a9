#pragma once

#include <QString>
#include <optional>

namespace norvana {

// The Wi-Fi network a security event happened on.
struct NetworkDetails
{
    std::optional<QString> ssid;
    // The access point's hardware address.
    std::optional<QString> bssid;
    // Not readable for lack of permission.
    bool denied = false;
};

} // namespace norvana
