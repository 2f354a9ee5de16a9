#pragma once

#include <QCoroTask>
#include <QObject>
#include <memory>

namespace norvana {

// Desktop notifications. Stand-in until notifications are built.
class NotificationService : public QObject
{
    Q_OBJECT
public:
    static std::unique_ptr<NotificationService> standard();

    // Once per process; later calls do nothing. Never fails.
    QCoro::Task<> initialize();
    bool isInitialized() const { return m_initialized; }

private:
    bool m_initialized = false;
};

} // namespace norvana
