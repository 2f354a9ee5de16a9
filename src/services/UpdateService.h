#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

namespace norvana {

// Self-updater.
class UpdateService : public QObject
{
    Q_OBJECT
public:
    static UpdateService& instance();
    // The running version, "unknown" until initVersion has run.
    static inline QString currentVersion = QStringLiteral("unknown");
    QCoro::Task<> initVersion();
    QCoro::Task<> checkAndInstallAtStartup();
};

} // namespace norvana
