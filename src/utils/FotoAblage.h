#pragma once

#include <QString>
#include <optional>

class QImage;

namespace norvana {

// The program's own folder for photos on their way to the server: owner-only,
// made on first use and removed when the program ends. A photo in it is
// deleted by whoever sent it, once the upload has answered.
class FotoAblage
{
public:
    // Empty when the folder cannot be made.
    static QString ordner();
    // Writes the picture as a JPEG of the quality (0 to 100), readable by the
    // owner only. The path; none when it could not be written.
    static std::optional<QString> speichern(const QImage& bild, int qualitaet);
    // Deletes a photo of this folder; paths elsewhere are left alone.
    static void entfernen(const QString& pfad);
    // Deletes every photo still in the folder.
    static void leeren();
};

} // namespace norvana
