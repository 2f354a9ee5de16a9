#pragma once

namespace norvana {

// Fills the font database (the system's font configuration and every font's description), for a
// worker while the services start: the first screen's texts then find it ready. Thread-safe; the
// application object must outlive the call.
void schriftenVorbereiten();

} // namespace norvana
