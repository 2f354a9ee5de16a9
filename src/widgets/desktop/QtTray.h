#pragma once

#include "services/platform/Tray.h"

#include <QSystemTrayIcon>
#include <memory>

class QMenu;

namespace norvana {

// The system-tray icon on Qt Widgets.
class QtTray final : public Tray
{
    Q_OBJECT
public:
    QtTray();
    ~QtTray() override;

    void setIcon(const QString& dateipfad) override;
    void setTooltip(const QString& text) override;
    void setKontextmenue(const QList<TrayEintrag>& eintraege) override;
    void kontextmenueZeigen() override;

    QMenu* menue() const { return m_menue.get(); }

private:
    void aktiviert(QSystemTrayIcon::ActivationReason grund);

    QSystemTrayIcon* m_symbol;
    std::unique_ptr<QMenu> m_menue;
};

} // namespace norvana
