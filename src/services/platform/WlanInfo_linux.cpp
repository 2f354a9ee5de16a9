#include "services/platform/WlanInfo.h"

#ifdef NORVANA_HAVE_QTDBUS
#include "services/platform/NetworkManagerWlanInfo_linux.h"
#endif

namespace norvana {

namespace {

// Without D-Bus nothing tells us about Wi-Fi: as if on a cable.
class OhneWlanInfo final : public WlanInfo
{
public:
    QCoro::Task<bool> darfLesen() override { co_return true; }
    QCoro::Task<QString> ssid() override { co_return QString(); }
    QCoro::Task<QString> bssid() override { co_return QString(); }
};

} // namespace

std::unique_ptr<WlanInfo> WlanInfo::standard()
{
#ifdef NORVANA_HAVE_QTDBUS
    return std::make_unique<NetworkManagerWlanInfo>();
#else
    return std::make_unique<OhneWlanInfo>();
#endif
}

} // namespace norvana
