#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace norvana {

// The desktop platform service.
class PlatformFactory : public QObject
{
    Q_OBJECT
public:
    static PlatformFactory& instance();
    // Notifications, window, tray.
    QCoro::Task<> initialize();
};

} // namespace norvana
