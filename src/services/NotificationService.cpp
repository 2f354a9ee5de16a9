#include "services/NotificationService.h"
#include "services/platform/Plattform.h"

#include <QDebug>

namespace norvana {

std::unique_ptr<NotificationService> NotificationService::standard()
{
    return std::make_unique<NotificationService>();
}

QCoro::Task<> NotificationService::initialize()
{
    if (m_initialized)
        co_return;
    m_initialized = true;
    if (Plattform::name() == QLatin1String("windows")) {
        qDebug().noquote() << QStringLiteral("[NotificationService] Windows: notifications need no set-up");
        qDebug().noquote() << QStringLiteral("[NotificationService] Initialized");
    }
}

} // namespace norvana
