#pragma once

#include <QCoroTask>
#include <QObject>
#include <memory>

namespace norvana {

// What the operating system shows of the application: notifications, the
// main window and the tray, and what closing the window means.
class PlatformService : public QObject
{
    Q_OBJECT
public:
    // Made by what PlatformFactory::setHersteller registered; without it one that does nothing.
    static std::unique_ptr<PlatformService> standard();
    ~PlatformService() override = default;

    // Runs the whole set-up once; later calls do nothing.
    virtual QCoro::Task<> initialize() = 0;
    virtual void minimizeToTray() = 0;
    virtual void restoreFromTray() = 0;
    // The window's close request.
    virtual void onWindowClose() = 0;
};

} // namespace norvana
