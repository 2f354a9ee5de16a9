#pragma once

class QByteArray;
class QFileDevice;
class QString;

namespace norvana {

// Writes what the open file still buffers, and what the system holds of it, to the disk:
// a file renamed into place after this is never short or empty after a crash or power loss.
// False when either step fails, with the system's reason in fehler.
bool festschreiben(QFileDevice& datei, QString* fehler = nullptr);

// Puts the bytes at ziel, replacing what is there: written beside it, synced, then renamed
// over it. On failure the old file stays whole; false with the reason in fehler.
bool ersetzen(const QString& ziel, const QByteArray& bytes, QString* fehler = nullptr);

} // namespace norvana
