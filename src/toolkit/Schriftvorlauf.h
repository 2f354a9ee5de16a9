#pragma once

namespace norvana {

// Fills the font database (the system's font configuration and every font's description) and
// adds the icons' font, for a worker while the services start: the first screen's texts and
// icons then find them ready. Thread-safe; the application object must outlive the call.
void schriftenVorbereiten();

} // namespace norvana
