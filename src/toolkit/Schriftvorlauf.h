#pragma once

namespace norvana {

// Prepares on a worker what the first screen's texts need of the system's fonts: the font
// database (the system's font configuration and every font's description) and the fallback
// faces of the scripts the language names are written in. Thread-safe; the application
// object must outlive the call.
void schriftenVorbereiten();

} // namespace norvana
