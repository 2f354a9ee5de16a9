#pragma once

#include <QString>

namespace norvana {

// The mobile builds' background engine. The desktop build never starts it:
// the main window holds the live channel itself, so every operation returns at once.
class BackgroundService
{
public:
    static void initializeService();
    static void setCredentials(const QString& accessToken, const QString& mitgliedernummer);
    static void clearCredentials();
    static void stopService();
    static bool isServiceRunning();
};

} // namespace norvana
