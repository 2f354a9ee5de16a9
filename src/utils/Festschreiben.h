#pragma once

class QFileDevice;
class QString;

namespace norvana {

// Writes what the open file still buffers, and what the system holds of it, to the disk:
// a file renamed into place after this is never short or empty after a crash or power loss.
// False when either step fails, with the system's reason in fehler.
bool festschreiben(QFileDevice& datei, QString* fehler = nullptr);

} // namespace norvana
