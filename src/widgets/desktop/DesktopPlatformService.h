#pragma once

#include "services/platform/PlatformService.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

namespace norvana {

class FensterManager;
class Tray;

// Notifications, the main window and the tray icon on the desktop. While the
// tray icon exists closing the window only hides it; the tray's "Beenden",
// or a close without tray icon, ends the application.
class DesktopPlatformService final : public PlatformService
{
    Q_OBJECT
public:
    DesktopPlatformService();
    // For PlatformFactory::setHersteller.
    static std::unique_ptr<PlatformService> erstellen();

    QCoro::Task<> initialize() override;
    QCoro::Task<> initializeNotifications();
    void minimizeToTray() override;
    void restoreFromTray() override;
    void onWindowClose() override;

    bool trayReady() const { return m_trayReady; }
    bool initialized() const { return m_initialized; }

    static QString titel();
    static constexpr QSize kGroesse{1280, 800};
    static constexpr QSize kMindestgroesse{800, 600};
    static constexpr unsigned kHintergrund = 0xFF1A1A2E;

    // Where the tray icon is looked for, in order.
    static QStringList iconOrte(const QString& programmOrdner);
    // Tests: the folder of the executable.
    void setProgrammOrdner(const QString& ordner) { m_programmOrdner = ordner; }

    // Also run by initialize(); does nothing once the tray is ready.
    void trayEinrichten();

signals:
    // initialize() has ended (also after a failure).
    void initialisierungBeendet();

private:
    QCoro::Task<> fensterEinrichten();
    void aufTraySymbol(Qt::MouseButton taste);
    void aufTrayEintrag(const QString& key);
    void beenden();
    FensterManager& fenster() const;

    bool m_trayReady = false;
    bool m_initialized = false;
    bool m_laeuft = false;
    QString m_programmOrdner;
};

} // namespace norvana
