#pragma once

#include "services/platform/Textgroesse.h"

class QVariant;

namespace norvana {

// The desktop's text-scaling factor through the settings portal
// (org.gnome.desktop.interface text-scaling-factor), read once and then
// followed through the portal's change signal. Without a session bus or
// portal, or on desktops that publish no such factor, it stays at 1.0.
class PortalTextgroesse final : public Textgroesse
{
    Q_OBJECT
public:
    void beobachten() override;

    // The number inside a portal reply, however deeply it is wrapped.
    static std::optional<double> zahlAus(const QVariant& wert);

private:
    bool m_beobachtet = false;
};

} // namespace norvana
