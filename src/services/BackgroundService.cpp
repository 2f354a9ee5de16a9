#include "services/BackgroundService.h"
#include "services/platform/Plattform.h"

#include <QDebug>

namespace norvana {

void BackgroundService::initializeService()
{
    qDebug().noquote() << QStringLiteral("[BackgroundService] Skipping on %1 - not supported").arg(Plattform::name());
}

void BackgroundService::setCredentials(const QString&, const QString&) {}

void BackgroundService::clearCredentials() {}

void BackgroundService::stopService() {}

bool BackgroundService::isServiceRunning()
{
    return false;
}

} // namespace norvana
