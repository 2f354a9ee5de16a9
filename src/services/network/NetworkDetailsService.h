#pragma once

#include "services/network/NetworkDetails.h"

#include <QCoroTask>
#include <memory>

namespace norvana {

// Reads the Wi-Fi network's name and access point for security events, from
// the platform's Wi-Fi information. Reading errors are logged at debug level
// (tag "SECURITY") and give empty values; they never reach the member.
class NetworkDetailsService
{
public:
    static std::unique_ptr<NetworkDetailsService> standard();

    // The details when the name may be read, else only denied.
    QCoro::Task<NetworkDetails> collectIfGranted();
    // After the member allowed access; desktops need no request and just read.
    QCoro::Task<NetworkDetails> requestSsidAccess();
    // Whether the Wi-Fi name may be read (always on the desktop).
    QCoro::Task<bool> ssidBerechtigt();

    // Quotes removed and blanks trimmed; "<unknown ssid>" and empty give none.
    static std::optional<QString> ssidAus(const QString& roh);
    // Trimmed; "00:00:00:00:00:00" and empty give none.
    static std::optional<QString> bssidAus(const QString& roh);

private:
    NetworkDetailsService() = default;
    QCoro::Task<NetworkDetails> _read();
};

} // namespace norvana
