#include "services/platform/PlatformFactory.h"

#include <QDebug>

namespace norvana {

namespace {

class OhnePlattform final : public PlatformService
{
public:
    QCoro::Task<> initialize() override
    {
        qDebug().noquote() << QStringLiteral("[PlatformFactory] no platform service registered");
        co_return;
    }
    void minimizeToTray() override {}
    void restoreFromTray() override {}
    void onWindowClose() override {}
};

PlatformFactory::Hersteller& hersteller()
{
    static PlatformFactory::Hersteller h;
    return h;
}

} // namespace

std::unique_ptr<PlatformService> PlatformService::standard()
{
    std::unique_ptr<PlatformService> d;
    if (hersteller())
        d = hersteller()();
    if (!d)
        d = std::make_unique<OhnePlattform>();
    return d;
}

void PlatformFactory::setHersteller(Hersteller h)
{
    hersteller() = std::move(h);
}

} // namespace norvana
