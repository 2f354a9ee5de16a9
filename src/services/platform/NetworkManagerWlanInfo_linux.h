#pragma once

#include "services/platform/WlanInfo.h"

#include <QVariant>
#include <optional>

namespace norvana {

// NetworkManager over the system bus: the active access point of the first
// Wi-Fi device that has one. Where NetworkManager does not run there is no
// Wi-Fi to report.
class NetworkManagerWlanInfo final : public WlanInfo
{
public:
    QCoro::Task<bool> darfLesen() override;
    QCoro::Task<QString> ssid() override;
    QCoro::Task<QString> bssid() override;

private:
    // The active access point's property; nullopt without Wi-Fi.
    QCoro::Task<std::optional<QVariant>> zugangspunkt(QString eigenschaft);
};

} // namespace norvana
