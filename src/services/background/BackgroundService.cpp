#include "services/background/BackgroundService.h"

#include <QDebug>

namespace norvana {

void BackgroundService::initializeService()
{
    // The desktop builds share one name here, as the server-side tooling expects.
    qDebug().noquote() << QStringLiteral("[BackgroundService] Skipping on windows - not supported");
}

void BackgroundService::setCredentials(const QString&, const QString&) {}

void BackgroundService::clearCredentials() {}

void BackgroundService::stopService() {}

bool BackgroundService::isServiceRunning()
{
    return false;
}

} // namespace norvana
