#pragma once

#include <optional>

namespace norvana {

class AutostartEintrag;

// Reads and switches the per-user autostart entry. Nothing here throws:
// failures are logged under "DESKTOP" and answer none.
class AutostartDesktop
{
public:
    AutostartDesktop() = delete;

    // The Linux sandbox build (FLATPAK_ID set): the entry cannot be set there.
    static bool imFlatpak();
    static bool moeglich();

    // None in the sandbox and when the entry cannot be read.
    static std::optional<bool> istAn();
    // The state read back after the change; none when not possible here or the change failed.
    static std::optional<bool> setzen(bool an);

    // The entry of this process, made on first use.
    static AutostartEintrag& eintrag();
    // Tests: forget the entry.
    static void zuruecksetzen();
};

} // namespace norvana
