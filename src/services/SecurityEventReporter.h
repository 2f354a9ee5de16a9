#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace norvana {

// Reports TLS and network security events.
class SecurityEventReporter : public QObject
{
    Q_OBJECT
public:
    static SecurityEventReporter& instance();
    QCoro::Task<> start(QString appVersion, QString deviceId, QString platform, QString osVersion);
};

} // namespace norvana
