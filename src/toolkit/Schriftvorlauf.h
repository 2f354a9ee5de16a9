#pragma once

namespace norvana {

// Fills the font database (the system's font configuration and every font's description), adds
// the icons' font and finds the faces the language names fall back to, for a worker while the
// services start: the first screen's texts and icons then find them ready. Thread-safe; the
// application object must outlive the call.
void schriftenVorbereiten();

} // namespace norvana
