#pragma once

#include "services/platform/Tray.h"

namespace norvana::test {

// Records icon, tool tip and menu; klicken() and eintragKlicken() play the member.
class FakeTray final : public Tray
{
    Q_OBJECT
public:
    void setIcon(const QString& pfad) override;
    void setTooltip(const QString& text) override { tooltip = text; }
    void setKontextmenue(const QList<TrayEintrag>& e) override { eintraege = e; }
    void kontextmenueZeigen() override { ++menueGezeigt; }

    void klicken(Qt::MouseButton taste);
    void eintragKlicken(const QString& key) { emit eintragGeklickt(key); }

    bool iconWirft = false;
    QString icon;
    QString tooltip;
    QList<TrayEintrag> eintraege;
    int menueGezeigt = 0;
};

} // namespace norvana::test
